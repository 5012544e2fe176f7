// The RTF the program writes for characters and samples, and the lines it reads back.

#include "characters/RichTextReader.h"
#include "characters/RichTextWriter.h"
#include "platform/IcuTextServices.h"

#include <gtest/gtest.h>

namespace {

using characters::BuildRtf;
using characters::ReadRtf;

// The nesting depth at every byte: the document's group closes only at its last byte.
bool OneTopLevelGroup(const QByteArray& rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        // Skipping the byte after a backslash keeps escaped braces from changing the depth;
        // closing to depth 0 before the last byte means a second top-level group.
        if (c == '\\')
            ++i;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0 && i != rtf.size() - 1)
            return false;
    }
    return depth == 0;
}

TEST(RichText, TheCharacterAOfArialAtTwelvePoints)
{
    // RTF sizes are in half points, so 12 points is written as \fs24.
    EXPECT_EQ(BuildRtf({QStringLiteral("A")}, QStringLiteral("Arial"), 0, false, false, 12),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n\\pard\\f0\\fs24 A}"));
}

TEST(RichText, WritesStyleSymbolFontsParagraphsAndEscapes)
{
    const QString clef = QString::fromUcs4(U"\U0001D11E", 1);
    // All cases write 18 points, \fs36. Style controls come before the font, and an empty line is
    // only \par. Outside ASCII each UTF-16 unit is written as its signed value: 0xF041 is 61505 -
    // 65536 = -4031, and the clef's surrogates 0xD834 and 0xDD1E are -10188 and -8930.
    const struct {
        QStringList Lines;
        int Style;
        bool Trailing;
        bool Symbol;
        const char* Body; // after "\pard"
    } cases[] = {
        {{"A"}, characters::kRtfBold | characters::kRtfItalic, false, false, "\\b\\i\\f0\\fs36 A"},
        {{"A"}, characters::kRtfItalic, true, false, "\\i\\f0\\fs36 A\\par\r\n"},
        {{"a", "", "b"}, 0, false, false, "\\f0\\fs36 a\\par\r\n\\par\r\n\\f0\\fs36 b"},
        {{}, 0, false, false, ""},
        {{"\\{}"}, 0, false, false, "\\f0\\fs36 \\\\\\{\\}"},
        {{QString::fromUtf8("\t\x7f")}, 0, false, false, "\\f0\\fs36 \\'09\\'7f"},
        // Outside ASCII every unit is a \u escape, the signed 16-bit value, '?' as fallback.
        {{QString::fromUtf8("é€")}, 0, false, false, "\\f0\\fs36 \\u233\\'3f\\u8364\\'3f"},
        {{QString(QChar(0x80))}, 0, false, false, "\\f0\\fs36 \\u128\\'3f"},
        {{clef}, 0, false, false, "\\f0\\fs36 \\u-10188\\'3f\\u-8930\\'3f"},
        {{QString(QChar(0xF041))}, 0, false, true, "\\f0\\fs36 \\u-4031\\'3f"},
    };
    for (const auto& c : cases) {
        const QByteArray rtf = BuildRtf(c.Lines, QStringLiteral("Face"), c.Style, c.Trailing, c.Symbol, 18);
        // Only the charset differs: 2 for a symbol face, 0 otherwise.
        const QByteArray head = QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset")
                                + (c.Symbol ? "2" : "0") + " Face;}}\r\n\\pard";
        EXPECT_EQ(rtf, head + c.Body + '}') << c.Lines.join('|').toStdString();
    }
}

TEST(RichText, AHostileFaceNameStaysInsideTheFontTable)
{
    const QString names[] = {
        QStringLiteral("x}{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://evil\"}}"),
        QStringLiteral("}}}}\\par"),
        QString::fromUtf8("Ünïcode Fäce \\'41"),
    };
    // Each name must leave one top-level group, ASCII-only bytes and a body that reads back as its
    // single line.
    for (const QString& name : names) {
        const QByteArray rtf = BuildRtf({QStringLiteral("ok")}, name, 0, false, false, 12);
        EXPECT_TRUE(OneTopLevelGroup(rtf)) << rtf.toStdString();
        for (const char c : rtf)
            EXPECT_LT(static_cast<unsigned char>(c), 128);
        EXPECT_EQ(ReadRtf(rtf), QStringList{QStringLiteral("ok")}) << rtf.toStdString();
    }
}

TEST(RichText, WhatIsWrittenReadsBackLineForLine)
{
    const QString clef = QString::fromUcs4(U"\U0001D11E", 1);
    const QList<QStringList> samples = {
        {QStringLiteral("A")},
        {QString::fromUtf8("Grüße, ™ € 漢字"), clef + clef, QString()},
        {QStringLiteral("{braces} and \\backslashes\\"), QStringLiteral("  leading spaces"), QStringLiteral("1 digit")},
        {QString(), QString()},
        {QString(QChar(0x80)) + QChar(0xFF) + QChar(0xFFFD)},
    };
    // Each sample is written both for a plain face and for a symbol face, and it must read back
    // unchanged.
    for (const QStringList& lines : samples) {
        for (const bool symbol : {false, true}) {
            // With a trailing paragraph every line, the last empty one too, is ended.
            EXPECT_EQ(ReadRtf(BuildRtf(lines, QStringLiteral("Face"), characters::kRtfBold, true, symbol, 12)), lines)
                << lines.join('|').toStdString();
        }
    }
    // Without a trailing paragraph a single line still reads back with its surrogate pair whole;
    // no bytes give no lines.
    EXPECT_EQ(ReadRtf(BuildRtf({clef}, QStringLiteral("F"), 0, false, false, 12)), QStringList{clef});
    EXPECT_EQ(ReadRtf(QByteArray()), QStringList());
}

TEST(RichText, ReadsARichEditDocument)
{
    // The text services are set before reading so that \fcharset204 bytes decode by code page
    // 1251, \'c0\'e1 to Аб. They are unset afterwards so that later tests do not use them.
    platform::TIcuTextServices services("ru_RU.UTF-8");
    fontfile::SetTextServices(&services);
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\fnil\\fcharset204 Times New Roman;}}\r\n"
        "{\\*\\generator Riched20 5.50.99.2050;}\\viewkind4\\uc1\\pard\\f0\\fs20 Hello \\b world\\b0\\par\r\n"
        "\\f1\\'c0\\'e1\\par\r\n"
        "\\f0 \\u1046?\\u-10188\\'3f\\u-8930\\'3f\\par\r\n"
        "{\\uc0 \\u233}x\\u233?\\par\r\n"
        "\\'e9\\tab end}";
    const QStringList expected = {
        QStringLiteral("Hello world"),
        QString::fromUtf8("Аб"),
        QString::fromUtf8("Ж") + QString::fromUcs4(U"\U0001D11E", 1),
        QString::fromUtf8("éxé"),
        QString::fromUtf8("éend"),
    };
    EXPECT_EQ(ReadRtf(rtf), expected);
    fontfile::SetTextServices(nullptr);
}

TEST(RichText, DamagedDocumentsReadWithoutFault)
{
    const QByteArray documents[] = {
        "{\\rtf1{\\fonttbl{\\f", "{\\rtf1{\\fonttbl{\\fx\\fcharset999 A;}}\\f99999999999999 a\\u", "\\'4", "\\u-99999 b",
        "}}}}{{{\\par", "{\\rtf1\\uc99999 \\u65 abc}",
    };
    // Every prefix is read, so controls, escapes and groups are cut at each point.
    for (const QByteArray& rtf : documents) {
        for (qsizetype cut = 0; cut <= rtf.size(); ++cut)
            (void)ReadRtf(rtf.left(cut));
    }
    EXPECT_EQ(ReadRtf("\\u-99999 b"), QStringList{QStringLiteral("b")});
}

} // namespace
