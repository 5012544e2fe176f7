// Font files on the real X clipboard, read and offered by a second process (xclip) as a file
// manager does: the binary starts its own Xvfb, and its tests skip without Xvfb or xclip.

#include "IsolatedEnvironment.h"
#include "OwnDisplayMain.h"
#include "VirtualDisplay.h"

#include "app/FontFilesClipboard.h"
#include "groups/LocalFileUrls.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// libxkbcommon-x11 reads atom names from the server's reply with strndup past their end (the
// reply is not NUL-terminated): the sanitizer's stricter strndup would stop every X client.
extern "C" const char* __asan_default_options()
{
    return "intercept_strndup=0";
}

namespace {

bool ServeUntil(const std::function<bool()>& done, int limitMs = 15000)
{
    QDeadlineTimer limit(limitMs);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class FontFilesOnTheXClipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qmtest::TestDisplay().Problem().empty())
            GTEST_SKIP() << qmtest::TestDisplay().Problem();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
        FXclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
        if (FXclip.isEmpty())
            GTEST_SKIP() << "xclip is not installed (scripts/setup-debian.sh installs it)";
        FFolder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/x-clipboard";
        QDir(FFolder).removeRecursively();
        QDir().mkpath(FFolder + "/other");
    }

    // What xclip reads from the clipboard in that format. The clipboard's owner is this
    // process: it answers while it waits.
    QByteArray ReadWithXclip(const char* format)
    {
        QProcess xclip;
        xclip.start(FXclip, {"-selection", "clipboard", "-t", QString::fromLatin1(format), "-o"});
        EXPECT_TRUE(ServeUntil([&] { return xclip.state() == QProcess::NotRunning; }));
        EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().constData();
        return xclip.readAllStandardOutput();
    }

    QString FXclip;
    QString FFolder;
};

TEST_F(FontFilesOnTheXClipboard, AnotherProgramReadsTheCopiedFilesAbsoluteAndOfOneFolderRelative)
{
    const QString a = FFolder + "/a b.ttf";
    const QString b = FFolder + "/b.pfm";
    const QString c = FFolder + "/other/c.otf";
    const auto url = [](const QString& path) { return groups::UrlOfLocalPath(path).toEncoded(); };

    QGuiApplication::clipboard()->setMimeData(app::FontFilesData({a, b}, app::TPreferredEffect::Copy));
    const QByteArray targets = ReadWithXclip("TARGETS");
    for (const char* format : {"text/uri-list", app::kGnomeCopiedFilesFormat, app::kShellItemListFormat})
        EXPECT_TRUE(targets.contains(format)) << format << " in " << targets.constData();
    EXPECT_EQ(ReadWithXclip("text/uri-list").trimmed(), url(a) + "\r\n" + url(b));
    EXPECT_EQ(ReadWithXclip(app::kGnomeCopiedFilesFormat), "copy\n" + url(a) + "\n" + url(b));
    EXPECT_EQ(ReadWithXclip(app::kShellItemListFormat), url(FFolder + "/") + "\r\na%20b.ttf\r\nb.pfm");

    // Files of two folders: no folder, every file absolute.
    QGuiApplication::clipboard()->setMimeData(app::FontFilesData({a, c}, app::TPreferredEffect::Move));
    EXPECT_EQ(ReadWithXclip(app::kShellItemListFormat), "\r\n" + url(a) + "\r\n" + url(c));
    EXPECT_TRUE(ReadWithXclip(app::kGnomeCopiedFilesFormat).startsWith("cut\n"));
}

TEST_F(FontFilesOnTheXClipboard, FilesAnotherProgramCopiedOrCutAreRead)
{
    const QString a = FFolder + "/a.ttf";
    const QString c = FFolder + "/other/c.otf";
    struct TCase {
        const char* Format;
        QByteArray Bytes;
        app::TPreferredEffect Effect;
    };
    const QByteArray urls = groups::UrlOfLocalPath(a).toEncoded() + "\n" + groups::UrlOfLocalPath(c).toEncoded();
    for (const TCase& test : {TCase{app::kGnomeCopiedFilesFormat, "cut\n" + urls, app::TPreferredEffect::Move},
                              TCase{"text/uri-list", urls, app::TPreferredEffect::Copy}}) {
        SCOPED_TRACE(test.Format);
        QGuiApplication::clipboard()->clear();
        QProcess xclip;
        // In the foreground, so that it serves until it is ended here.
        xclip.start(FXclip, {"-quiet", "-selection", "clipboard", "-t", QString::fromLatin1(test.Format), "-i"});
        ASSERT_TRUE(xclip.waitForStarted());
        xclip.write(test.Bytes);
        xclip.closeWriteChannel();
        // Until xclip owns the clipboard, it holds what was there before.
        app::TOfferedFiles offered;
        EXPECT_TRUE(ServeUntil([&] {
            offered = app::ReadOfferedFiles(QGuiApplication::clipboard()->mimeData());
            return offered.Files == QStringList{a, c} && offered.Effect == test.Effect;
        }));
        EXPECT_EQ(offered.Files, (QStringList{a, c}));
        EXPECT_EQ(offered.Effect, test.Effect);
        xclip.kill();
        xclip.waitForFinished();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return qmtest::RunTestsOnOwnDisplay(argc, argv, "640x480x24", false);
}
