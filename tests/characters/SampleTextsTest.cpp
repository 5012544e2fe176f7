// The text samples and preview texts: defaults, selection, the stored big-endian values and
// what a damaged or cut value reads as.

#include "RegistryTestSupport.h"

#include "catalogue/FontItem.h"
#include "characters/PreviewTexts.h"
#include "characters/TextSamples.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using characters::TPreviewText;
using characters::TPreviewTexts;
using characters::TTextSample;
using characters::TTextSamples;
using S = settings::TFontViewerRegistrySettings;

// A wide string of the stored form: byte count, then UTF-16BE.
QByteArray Wide(const QString& text)
{
    // Two big-endian bytes of byte count, then each UTF-16 unit high byte first: "Ab" gives 00 04
    // 00 41 00 62; a character beyond U+FFFF adds two units, since the loop walks QChar.
    QByteArray out;
    const int bytes = int(text.size()) * 2;
    out.append(char(bytes >> 8)).append(char(bytes & 0xFF));
    for (const QChar c : text)
        out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return out;
}

QByteArray U16(int value)
{
    // The low 16 bits of value, big-endian: U16(5) is 00 05.
    return QByteArray().append(char((value >> 8) & 0xFF)).append(char(value & 0xFF));
}

TTextSamples SomeSamples()
{
    // Three samples, one with neither name nor lines and one with characters beyond U+FFFF, plus a
    // typed text "One*" with no sample selected: the cases the stored form must carry.
    TTextSamples samples;
    samples.Add({QStringLiteral("One"), {QStringLiteral("first"), QString(), QString::fromUtf8("dritte Zeile: äöü €")}});
    samples.Add({QString(), {}});
    samples.Add({QString::fromUtf8("Ключ"), {QString::fromUcs4(U"\U0001D11E\U0001D11F", 2)}});
    samples.Select(-1);
    samples.SetCurrentName(QStringLiteral("One*"));
    samples.SetCurrentLines({QStringLiteral("typed"), QString()});
    return samples;
}

TEST(TextSamples, TheStoredValueIsBigEndianWithWideStringsAndReadsBack)
{
    TTextSamples samples;
    samples.Add({QStringLiteral("Ab"), {QStringLiteral("x"), QStringLiteral("y")}});
    samples.Select(0);
    // The layout: a leading 1, the selected index, the current name and lines, the count, then
    // name and lines per sample; lines are joined with CR LF, so {"x", "y"} is stored as "x\r\ny".
    const QByteArray expected = U16(1) + U16(0) + Wide(QStringLiteral("Ab")) + Wide(QStringLiteral("x\r\ny")) + U16(1)
                                + Wide(QStringLiteral("Ab")) + Wide(QStringLiteral("x\r\ny"));
    EXPECT_EQ(samples.ToStream(), expected);

    const TTextSamples original = SomeSamples();
    TTextSamples read;
    ASSERT_TRUE(read.FromStream(original.ToStream()));
    EXPECT_EQ(read, original);
    EXPECT_EQ(read.SelectedIndex(), -1);
    EXPECT_EQ(read.At(1).Name, QString());
    EXPECT_TRUE(read.At(1).Lines.isEmpty());
}

TEST(TextSamples, AValueCutShortKeepsTheWholeSamplesItHolds)
{
    // Header, then three samples, though the count says five.
    QByteArray stream = U16(1) + U16(2) + Wide(QStringLiteral("c")) + Wide(QString()) + U16(5);
    // The offset just past each sample, to tell which samples a cut value still holds whole.
    std::vector<qsizetype> entryEnds;
    for (const char* name : {"a", "b", "c"}) {
        stream += Wide(QString::fromLatin1(name)) + Wide(QStringLiteral("line 1\nline 2\rline 3"));
        entryEnds.push_back(stream.size());
    }
    // 2 + 2 for the first two values, 2 + 2 for "c" (count and one unit), 2 for the empty lines
    // and 2 for the sample count: 12 bytes.
    const qsizetype headerEnd = 2 + 2 + 4 + 2 + 2;
    // Every prefix length from 0 to the whole stream: below 12 bytes the value is refused, and
    // from 12 on only samples whose last byte lies inside the prefix are kept.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        TTextSamples read;
        const bool ok = read.FromStream(stream.left(cut));
        EXPECT_EQ(ok, cut >= headerEnd) << cut;
        const auto whole = std::count_if(entryEnds.begin(), entryEnds.end(), [cut](qsizetype end) { return end <= cut; });
        EXPECT_EQ(read.Count(), ok ? whole : 0) << cut;
        // The stored choice of the third sample holds only while the third sample does.
        EXPECT_EQ(read.SelectedIndex(), whole == 3 ? 2 : -1) << cut;
    }
    TTextSamples all;
    ASSERT_TRUE(all.FromStream(stream));
    // A lone LF and a lone CR split lines as CR LF does.
    EXPECT_EQ(all.At(0).Lines, (QStringList{"line 1", "line 2", "line 3"}));
}

TEST(TextSamples, AnOddByteCountIsADamagedValue)
{
    // Each value holds an odd byte count, 3 for the header's current name and 1 for the second
    // sample's name, which cannot be whole UTF-16 units.
    const QByteArray damaged[] = {
        U16(1) + U16(0) + QByteArray::fromHex("0003006100") + Wide(QString()) + U16(0),
        U16(1) + U16(0) + Wide(QString()) + Wide(QString()) + U16(2) + Wide(QStringLiteral("a")) + Wide(QString())
            + QByteArray::fromHex("0001ff"),
    };
    for (const QByteArray& stream : damaged) {
        // Starts from a filled collection, so a failed read is seen to empty it rather than keep
        // the old samples.
        TTextSamples read = SomeSamples();
        EXPECT_FALSE(read.FromStream(stream));
        EXPECT_EQ(read.Count(), 0);
        EXPECT_TRUE(read.CurrentName().isEmpty());
    }
}

TEST(TextSamples, DefaultsAndTheSelectionRule)
{
    TTextSamples samples;
    samples.SetDefaults();
    ASSERT_EQ(samples.Count(), 8);
    EXPECT_EQ(samples.SelectedIndex(), 0);
    EXPECT_EQ(samples.CurrentName(), QStringLiteral("ASCII Character Set"));
    EXPECT_EQ(samples.CurrentLines().size(), 4);
    EXPECT_EQ(samples.CurrentLines().at(3), QStringLiteral("abcdefghijklmnopqrstuvwxyz{|}~"));
    // 0x80 is 128 characters.
    EXPECT_EQ(samples.At(1).Lines.at(0).size(), 0x80);
    const QString greek = samples.At(2).Lines.at(0);
    // 0x3CE - 0x384 + 1 is 75 code points; less the three checked below as absent, plus one more,
    // that gives 73.
    EXPECT_EQ(greek.size(), 1 + 0x3CE - 0x384 + 1 - 3);
    for (const char16_t missing : {u'\u038B', u'\u038D', u'\u03A2'})
        EXPECT_FALSE(greek.contains(QChar(missing)));
    // 0x25E6 - 0x25A0 + 1 is 71, one character for each code point of the range.
    EXPECT_EQ(samples.At(3).Lines.at(0).size(), 0x25E6 - 0x25A0 + 1);
    EXPECT_TRUE(samples.At(4).Lines.at(0).contains(QStringLiteral("Klutzy  Libations")));
    EXPECT_EQ(samples.At(5).Lines.size(), 5);
    EXPECT_EQ(samples.At(7).Name, QStringLiteral("<Empty>"));
    EXPECT_TRUE(samples.At(7).Lines.isEmpty());

    const struct {
        int Index;
        int Selected;
        const char* Name;
    } cases[] = {
        {5, 5, "Pangrams"},
        {-1, -1, "Pangrams"},  // keeps the current text
        {8, -1, "Pangrams"},
        {-7, -1, "Pangrams"},
        {7, 7, "<Empty>"},
    };
    // An index outside 0 to 7 sets the selection to -1 and, like -1 itself, leaves the name and
    // lines as they were; only a valid index loads its sample.
    for (const auto& c : cases) {
        samples.Select(c.Index);
        EXPECT_EQ(samples.SelectedIndex(), c.Selected) << c.Index;
        EXPECT_EQ(samples.CurrentName(), QString::fromLatin1(c.Name)) << c.Index;
    }
    // The last case chose "<Empty>", whose lines are empty.
    EXPECT_TRUE(samples.CurrentLines().isEmpty());
}

TEST(PreviewTexts, TheStoredValueReadsBackAndACutOneKeepsItsWholeEntries)
{
    TPreviewTexts texts;
    texts.Add({QStringLiteral("N"), QStringLiteral("{Font_Name}")});
    texts.Add({QString(), QString()});
    texts.Select(1);
    texts.SetUseSymbolText(false);
    texts.SetSymbolText(QString::fromUtf8("Σύμβολο"));
    const QByteArray stream = texts.ToStream();
    // The layout: a leading 1, the selected index, one byte for UseSymbolText (0 for false), the
    // symbol text, the count, then name and text per entry.
    EXPECT_EQ(stream, U16(1) + U16(1) + QByteArray(1, '\0') + Wide(QString::fromUtf8("Σύμβολο")) + U16(2)
                          + Wide(QStringLiteral("N")) + Wide(QStringLiteral("{Font_Name}")) + Wide(QString()) + Wide(QString()));
    TPreviewTexts read;
    ASSERT_TRUE(read.FromStream(stream));
    EXPECT_EQ(read, texts);

    // Cut inside the second entry: one entry, and the choice of the second is gone.
    ASSERT_TRUE(read.FromStream(stream.left(stream.size() - 1)));
    EXPECT_EQ(read.Count(), 1);
    EXPECT_EQ(read.SelectedIndex(), -1);
    // With no entry selected, the name falls back to "{Font_Name}".
    EXPECT_EQ(read.SelectedName(), QStringLiteral("{Font_Name}"));
    // Cut inside the symbol text: damaged.
    EXPECT_FALSE(read.FromStream(stream.left(8)));
    EXPECT_EQ(read.Count(), 0);
}

TEST(PreviewTexts, TheTextOfEachFace)
{
    catalogue::TFontItem plain(QStringLiteral("Serif"), false);
    plain.SetStyleName(QStringLiteral("Bold"));
    plain.SetWeight(700);
    catalogue::TFontItem symbol(QStringLiteral("Dingbats"), false);
    symbol.SetStyleName(QStringLiteral("Medium"));
    symbol.SetSymbol(true);

    TPreviewTexts texts;
    texts.SetDefaults();
    const struct {
        int Selected;
        bool UseSymbolText;
        const char* Plain;
        const char* Symbol;
        const char* SelectedName;
    } cases[] = {
        {0, true, "Serif Bold", "AbCdEfGhIj", "Font Name"},
        {1, true, "0123456789", "AbCdEfGhIj", "Digits"},
        {2, true, "Sample 1 Serif Bold", "AbCdEfGhIj", "Sample 1"},
        {2, false, "Sample 1 Serif Bold", "Sample 1 Dingbats Medium", "Sample 1"},
        {-1, true, "Serif Bold", "AbCdEfGhIj", "{Font_Name}"},
        {-1, false, "Serif Bold", "Dingbats Medium", "{Font_Name}"},
    };
    // Entry 0 ("Font Name") gives family and style; a symbol face gets "AbCdEfGhIj" while
    // UseSymbolText is on, and otherwise the same rule as a plain face; selection -1 gives the
    // text of "{Font_Name}".
    for (const auto& c : cases) {
        texts.Select(c.Selected);
        texts.SetUseSymbolText(c.UseSymbolText);
        EXPECT_EQ(texts.TextFor(plain), QString::fromLatin1(c.Plain)) << c.Selected;
        EXPECT_EQ(texts.TextFor(symbol), QString::fromLatin1(c.Symbol)) << c.Selected;
        EXPECT_EQ(texts.SelectedName(), QString::fromLatin1(c.SelectedName)) << c.Selected;
    }
}

class StoredSampleTextsTest : public qmtest::ScratchRegistryTest {
protected:
    void SetUp() override
    {
        // Settings go to a scratch registry key and the log to a scratch folder, so the error log
        // can be read back.
        ScratchRegistryTest::SetUp();
        FSettings.SetBaseRegistryKey(S::ApplicationBaseKey());
        FLogFolder = Folder() + QStringLiteral("/log");
        QDir().mkpath(FLogFolder);
        support::StartLogging(FLogFolder, QStringLiteral("Quillmark"));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order.
        support::StopLogging();
        ScratchRegistryTest::TearDown();
    }
    QByteArray ErrorLog() const
    {
        QFile file(FLogFolder + QStringLiteral("/error.log"));
        // A missing log reads as empty, so the absence of a line can be checked as well.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    S FSettings;
    QString FLogFolder;
};

TEST_F(StoredSampleTextsTest, ADamagedValueGivesAnEmptyCollectionAndAnErrorLineAndLeavesTheOtherAlone)
{
    TTextSamples samples;
    samples.Load(FSettings);
    EXPECT_EQ(samples.Count(), 0); // no value yet: the window gives the defaults

    const TTextSamples stored = SomeSamples();
    stored.Save(FSettings);
    TPreviewTexts previews;
    previews.SetDefaults();
    previews.Select(2);
    previews.Save(FSettings);
    samples.Load(FSettings);
    EXPECT_EQ(samples, stored);

    // Four bytes: the leading 1 and a selected index of 0, with the rest of the header missing;
    // the log line gives the value's length.
    FSettings.SaveTextSamples(QByteArray::fromHex("00010000"));
    samples.Load(FSettings);
    EXPECT_EQ(samples.Count(), 0);
    EXPECT_TRUE(ErrorLog().contains("Text Samples: the stored value (4 bytes) is damaged")) << ErrorLog().toStdString();

    TPreviewTexts read;
    read.Load(FSettings);
    // The preview texts are stored apart from the samples and read back unchanged, with no log
    // line of their own.
    EXPECT_EQ(read, previews);
    EXPECT_FALSE(ErrorLog().contains("Preview Text"));
}

} // namespace
