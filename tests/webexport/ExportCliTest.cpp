// quillmark-cli export over a copy of an installed font: the web site, a text and an RTF file.

#include "WebExportTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace webexporttest;

namespace {

QString Cli()
{
    return QStringLiteral(QUILLMARK_BINARY_DIR "/bin/quillmark-cli");
}

QJsonObject RunCli(const QStringList& arguments, int& exitCode)
{
    QProcess process;
    process.start(Cli(), arguments);
    process.waitForFinished(120000);
    exitCode = process.exitCode();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

} // namespace

TEST(ExportCli, WebTextAndRtf)
{
    if (!QFile::exists(DejaVuSans()))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const QString fonts = FreshFolder(QStringLiteral("clifonts"));
    ASSERT_TRUE(QFile::copy(DejaVuSans(), fonts + QStringLiteral("/DejaVuSans.ttf")));
    const QString out = FreshFolder(QStringLiteral("cliout"));

    int exitCode = -1;
    const QJsonObject web = RunCli({QStringLiteral("export"), QStringLiteral("--web"), out + QStringLiteral("/site"),
                                    QStringLiteral("--per-page"), QStringLiteral("5"), fonts},
                                   exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(web.value(QStringLiteral("fonts")).toInt(), 1);
    EXPECT_EQ(web.value(QStringLiteral("pages")).toInt(), 2);
    EXPECT_EQ(web.value(QStringLiteral("images")).toInt(), 1);
    // Two pages, one image, and the shipped template's style sheets and icons.
    EXPECT_EQ(web.value(QStringLiteral("files")).toInt(), 2 + 1 + 11);
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/site/fonts-d-1.html")));
    const auto gif = DecodeGif(ReadAll(out + QStringLiteral("/site/images/fonts/dejavu_sans.gif")));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->Width, 740);
    EXPECT_EQ(gif->Height, 80);

    const QJsonObject text = RunCli({QStringLiteral("export"), QStringLiteral("--text"), out + QStringLiteral("/f.txt"),
                                     QStringLiteral("--each"), QStringLiteral("{FONT_NAME}|{FONT_VERSION_STRING}"), fonts},
                                    exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(text.value(QStringLiteral("files")).toInt(), 1);
    EXPECT_EQ(text.value(QStringLiteral("fonts")).toInt(), 1);
    EXPECT_TRUE(ReadAll(out + QStringLiteral("/f.txt")).startsWith("DejaVu Sans|Version 2."));

    const QJsonObject rtf = RunCli({QStringLiteral("export"), QStringLiteral("--rtf"), out + QStringLiteral("/f.rtf"),
                                    QStringLiteral("--size"), QStringLiteral("1000"), fonts},
                                   exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(rtf.value(QStringLiteral("files")).toInt(), 1);
    EXPECT_NE(ReadAll(out + QStringLiteral("/f.rtf")).indexOf("\\fs1024 DejaVu Sans TT"), -1);

    // An output folder that cannot be made: an error in the object and a failing status.
    const QJsonObject failed = RunCli({QStringLiteral("export"), QStringLiteral("--web"),
                                       out + QStringLiteral("/f.txt/site"), fonts},
                                      exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(failed.value(QStringLiteral("pages")).toInt(), 0);
    EXPECT_FALSE(failed.value(QStringLiteral("error")).toString().isEmpty());

    EXPECT_EQ(RunCli({QStringLiteral("export"), fonts}, exitCode), QJsonObject());
    EXPECT_EQ(exitCode, 2);
}
