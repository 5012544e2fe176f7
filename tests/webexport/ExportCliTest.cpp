// quillmark-cli export over a copy of an installed font: the web site, a text and an RTF file.

#include "WebExportTestSupport.h"

#include "SfntBuilder.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace webexporttest;

namespace {

// The path is fixed at build time from QUILLMARK_BINARY_DIR.
QString Cli()
{
    return QStringLiteral(QUILLMARK_BINARY_DIR "/bin/quillmark-cli");
}

// Waits up to 120000 ms and parses standard output as one JSON object. Output that is not a JSON
// object gives an empty QJsonObject, which the last check of WebTextAndRtf compares against.
QJsonObject RunCli(const QStringList& arguments, int& exitCode)
{
    QProcess process;
    process.start(Cli(), arguments);
    process.waitForFinished(120000);
    exitCode = process.exitCode();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// DejaVu Sans with a naming table of a hostile maker: markup and quotes in every name, a
// script address as the vendor's URL, a character above U+FFFF in the family name.
QString HostileFont(const QString& folder)
{
    // Rebuilds the font without its naming table. u16 and u32 read big-endian numbers: the table
    // count sits at byte 4, and the 16-byte table records start at byte 12, holding the tag at 0,
    // the offset at 8 and the length at 12. For example, record i = 2 starts at 12 + 32 = 44 and
    // its offset is read at 52.
    const QByteArray source = ReadAll(DejaVuSans());
    auto u16 = [&](int at) { return (static_cast<unsigned char>(source[at]) << 8) | static_cast<unsigned char>(source[at + 1]); };
    auto u32 = [&](int at) { return (static_cast<unsigned>(u16(at)) << 16) | static_cast<unsigned>(u16(at + 2)); };
    sfnttest::TSfntBuilder font;
    for (int i = 0; i < u16(4); ++i) {
        const int record = 12 + 16 * i;
        const std::string tag = source.mid(record, 4).toStdString();
        if (tag == "name")
            continue;
        const QByteArray table = source.mid(static_cast<qsizetype>(u32(record + 8)), static_cast<qsizetype>(u32(record + 12)));
        font.Table(tag, sfnttest::TByteVector(table.begin(), table.end()));
    }
    // In the exported page the character above U+FFFF must appear as its four UTF-8 bytes F0 9F 98
    // 80, as the checks below expect.
    const std::u16string family = u"Evil<script>alert(\"f\")</script> \U0001F600";
    sfnttest::TNameTableBuilder names;
    // The last two entries, an address containing an ampersand and a name in quotes, must come out
    // as the link checked below, with &amp; in its href and &quot; in its title.
    names.Win(0x0409, 0, u"\"><script>alert('c')</script>")
        .Win(0x0409, 1, family)
        .Win(0x0409, 2, u"Regular")
        .Win(0x0409, 4, family)
        .Win(0x0409, 5, u"Version 1.0<br>")
        .Win(0x0409, 7, u"<b onmouseover=\"x\">TM</b>")
        .Win(0x0409, 8, u"<img src=x onerror=alert(1)>")
        .Win(0x0409, 11, u"javascript:alert(1)")
        .Win(0x0409, 9, u"\"Designer\" & Co")
        .Win(0x0409, 12, u"https://example.com/d?a=1&b=2");
    // The new naming table is added last, after every other table was copied unchanged.
    font.Table("name", names.Build());
    const sfnttest::TByteVector bytes = font.Build();
    const QString path = folder + QStringLiteral("/hostile.ttf");
    WriteAll(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    return path;
}

} // namespace

TEST(ExportCli, HostileNamesAreEscapedInEveryPage)
{
    if (!QFile::exists(DejaVuSans()))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const QString fonts = FreshFolder(QStringLiteral("hostilefonts"));
    HostileFont(fonts);
    const QString site = FreshFolder(QStringLiteral("hostilesite"));
    int exitCode = -1;
    const QJsonObject web = RunCli({QStringLiteral("export"), QStringLiteral("--web"), site, fonts}, exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(web.value(QStringLiteral("fonts")).toInt(), 1);
    // The page name comes from the family's first letter, so "Evil..." lands on the e page.
    const QByteArray page = ReadAll(site + QStringLiteral("/fonts-e-1.html"));
    ASSERT_FALSE(page.isEmpty());
    for (const char* forbidden : {"<script", "<img src=x", "<b ", "javascript:", "<br>"})
        EXPECT_EQ(page.indexOf(forbidden), -1) << forbidden;
    // The family must appear escaped as text, with the emoji still as real UTF-8 and not as an
    // entity.
    EXPECT_NE(page.indexOf("Evil&lt;script&gt;alert(&quot;f&quot;)&lt;/script&gt; \xF0\x9F\x98\x80"), -1);
    EXPECT_NE(page.indexOf("&lt;img src=x onerror=alert(1)&gt;"), -1);
    EXPECT_NE(page.indexOf("<a href=\"https://example.com/d?a=1&amp;b=2\" title=\"&quot;Designer&quot; &amp; Co\">"), -1);
    // Quotes in attributes come in pairs on every line: no attribute was broken open.
    for (const QByteArray& line : page.split('\n'))
        EXPECT_EQ(line.count('"') % 2, 0) << line.toStdString();
    // The image name is the family lowercased, keeping ASCII letters and digits, turning the space
    // into "_" and dropping the rest. Traced: e-v-i-l, s-c-r-i-p-t, a-l-e-r-t, f, s-c-r-i-p-t,
    // then "_" for the space, with the emoji dropped, which gives "evilscriptalertfscript_". The
    // GIF comment keeps the raw family, unescaped.
    const auto gif = DecodeGif(ReadAll(site + QStringLiteral("/images/fonts/evilscriptalertfscript_.gif")));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->Comment, "Evil<script>alert(\"f\")</script> \xF0\x9F\x98\x80");
}

TEST(ExportCli, WebTextAndRtf)
{
    if (!QFile::exists(DejaVuSans()))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const QString fonts = FreshFolder(QStringLiteral("clifonts"));
    ASSERT_TRUE(QFile::copy(DejaVuSans(), fonts + QStringLiteral("/DejaVuSans.ttf")));
    const QString out = FreshFolder(QStringLiteral("cliout"));

    int exitCode = -1;
    // With --per-page 5 and one font, "pages" is 2, so it counts the main page as well as
    // fonts-d-1.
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
    // 740 by 80 is the preview size when the command gives none.
    EXPECT_EQ(gif->Width, 740);
    EXPECT_EQ(gif->Height, 80);

    // --each is a per-font template whose placeholders are filled in, so the file starts with the
    // name, a bar and the version string.
    const QJsonObject text = RunCli({QStringLiteral("export"), QStringLiteral("--text"), out + QStringLiteral("/f.txt"),
                                     QStringLiteral("--each"), QStringLiteral("{FONT_NAME}|{FONT_VERSION_STRING}"), fonts},
                                    exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(text.value(QStringLiteral("files")).toInt(), 1);
    EXPECT_EQ(text.value(QStringLiteral("fonts")).toInt(), 1);
    EXPECT_TRUE(ReadAll(out + QStringLiteral("/f.txt")).startsWith("DejaVu Sans|Version 2."));

    // --size 1000 is held to 512, and RTF's \fs counts half points, so 512 × 2 gives \fs1024, the
    // same value the wizard test stores.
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

    // Without a target option the program exits with 2 and prints no JSON object.
    EXPECT_EQ(RunCli({QStringLiteral("export"), fonts}, exitCode), QJsonObject());
    EXPECT_EQ(exitCode, 2);
}
