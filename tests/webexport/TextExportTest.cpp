// The plain text and RTF exports of a list of faces.

#include "webexport/TextExport.h"

#include "WebExportTestSupport.h"

#include "characters/RichTextReader.h"

#include <gtest/gtest.h>

using namespace webexport;
using namespace webexporttest;

TEST(TextExport, PlainTextOneEntryPerFaceWithLineBreaks)
{
    auto a = Face(QStringLiteral("Alpha"));
    a->SetFontFile(QStringLiteral("/f/alpha.ttf"));
    auto b = Face(QStringLiteral("\u4e2d\u6587 Sans"));
    // SetFontFile replaces the empty file that Face gives by default.
    b->SetFontFile(QStringLiteral("/f/b.ttf"));
    const TTextExportFaces faces{a.get(), b.get()};
    // The entry template uses placeholders. Font_Type_Short reads TT for these TrueType faces.
    const QString each = QStringLiteral("{Font_Name} {Font_Type_Short}\r\n{Font_File_Names}");
    // The third argument follows every entry, the last one included, so the output ends with it.
    EXPECT_EQ(PlainTextExport(faces, each, QStringLiteral("\r\n")),
              QStringLiteral("Alpha TT\r\n/f/alpha.ttf\r\n\u4e2d\u6587 Sans TT\r\n/f/b.ttf\r\n"));
    // Placeholder names match regardless of case.
    EXPECT_EQ(PlainTextExport(faces, QStringLiteral("{FONT_NAME}"), QStringLiteral("\n")),
              QStringLiteral("Alpha\n\u4e2d\u6587 Sans\n"));
    // The file is UTF-8, so no name is lost to "?".
    const QString file = FreshFolder(QStringLiteral("text")) + QStringLiteral("/fonts.txt");
    ASSERT_TRUE(WriteExportFile(file, PlainTextExport(faces, each, QStringLiteral("\r\n")).toUtf8()).Ok());
    // The bytes searched for are the UTF-8 form of the two CJK characters in b's family name.
    EXPECT_NE(ReadAll(file).indexOf("\xE4\xB8\xAD\xE6\x96\x87 Sans"), -1);
}

TEST(TextExport, RtfFontSizeAndFaceNames)
{
    const struct {
        const char* typed;
        int size;
    } sizes[] = {{"12", 12}, {"1000", 512}, {"512", 512}, {"3", 4}, {"-2", 4}, {"abc", 12}, {"", 12}, {" 20 ", 20}};
    for (const auto& c : sizes)
        EXPECT_EQ(RtfFontSize(QLatin1String(c.typed)), c.size) << c.typed;
    // The system code page here is 1252.
    EXPECT_EQ(RtfFaceName(QStringLiteral("Caf\u00e9 Sans"), QStringLiteral("UI")), QStringLiteral("Caf\u00e9 Sans"));
    // A name the code page cannot represent is replaced by the given fallback.
    EXPECT_EQ(RtfFaceName(QStringLiteral("\u4e2d\u6587"), QStringLiteral("UI")), QStringLiteral("UI"));
}

TEST(TextExport, RtfEntriesInTheirOwnFacesAndStyles)
{
    // The eight strings are given in field order, and then the weight and italic flag are set.
    TFaceSpec bold{QStringLiteral("Alpha"), {}, {}, {}, {}, {}, {}, {}};
    bold.Weight = 700;
    bold.Italic = true;
    auto a = Face(bold);
    auto b = Face(QStringLiteral("{Brace} \u4e2d"));
    auto c = Face(QStringLiteral("Alpha"));
    const TTextExportFaces faces{a.get(), b.get(), c.get()};
    // Size 1000 is held to 512 and written as \fs1024, because RTF counts half points.
    const QByteArray rtf = RtfExport(faces, QStringLiteral("{Font_Name}\r\nline 2"), 1000, QStringLiteral("UI Font"));
    // The font table has one entry per distinct usable face: c shares \f0 with a. b's CJK name
    // falls back to UI Font as \f1.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Alpha;}"
                               "{\\f1\\fnil\\fcharset0 UI Font;}}\r\n\\pard"));
    // Weight 700 and italic give \b\i. The template's line break becomes \par, and the style is
    // repeated for the second line.
    EXPECT_NE(rtf.indexOf("\\plain\\f0\\fs1024\\b\\i Alpha\\par\r\n\\plain\\f0\\fs1024\\b\\i line 2"), -1);
    EXPECT_NE(rtf.indexOf("\\plain\\f1\\fs1024 \\{Brace\\} \\u20013\\'3f"), -1);
    EXPECT_NE(rtf.indexOf("\\plain\\f0\\fs1024 Alpha"), -1);
    // 7-bit, and readable by an RTF reader as the same lines.
    for (const char byte : rtf)
        EXPECT_LT(static_cast<unsigned char>(byte), 128u);
    EXPECT_EQ(characters::ReadRtf(rtf),
              QStringList({QStringLiteral("Alpha"), QStringLiteral("line 2"), QStringLiteral("{Brace} \u4e2d"),
                           QStringLiteral("line 2"), QStringLiteral("Alpha"), QStringLiteral("line 2")}));
}
