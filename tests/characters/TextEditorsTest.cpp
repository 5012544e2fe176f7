// The editing rules of the options dialog's Preview Text and Text Samples tabs, and the text
// files read into a sample or written from it.

#include "IsolatedEnvironment.h"

#include "characters/PreviewTextsEditor.h"
#include "characters/SampleTextFile.h"
#include "characters/TextSamplesEditor.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using characters::TPreviewTexts;
using characters::TPreviewTextsEditor;
using characters::TTextSamples;
using characters::TTextSamplesEditor;

TPreviewTexts Previews(const QStringList& names, int current)
{
    // Each entry's text is its name in lower case; current goes to Select as given.
    TPreviewTexts texts;
    for (const QString& name : names)
        texts.Add({name, name.toLower()});
    texts.Select(current);
    return texts;
}

QStringList Names(const TPreviewTextsEditor& editor)
{
    QStringList names;
    for (const auto& entry : editor.Entries())
        names << entry.Name;
    return names;
}

// One row per edit: Current is the editor's entry in use, while currentOnOk is the selection the
// editor's Result hands back.
struct PreviewCase {
    const char* what;
    QStringList names;
    int current;
    std::function<int(TPreviewTextsEditor&)> edit; // answers the row selected afterwards
    QStringList expectedNames;
    int expectedCurrent;
    int expectedSelection;
    int currentOnOk; // the current entry handed back
};

TEST(PreviewTextsEditorTest, EntriesAddedDeletedAndMovedKeepTheEntryInUse)
{
    // Where the editor has no current entry but entries remain, as after adding to an empty list
    // or deleting the current one, the result selects entry 0; a move makes the current index
    // follow its entry, and an edit outside the list changes nothing.
    const std::vector<PreviewCase> cases = {
        {"add to an empty list", {}, -1, [](auto& e) { return e.Add(); }, {"Font Name"}, -1, 0, 0},
        {"add to a list", {"A", "B"}, 1, [](auto& e) { return e.Add(); }, {"A", "B", "New preview text"}, 1, 2, 1},
        {"delete the current one", {"A", "B", "C"}, 1, [](auto& e) { return e.Delete(1); }, {"A", "C"}, -1, 1, 0},
        {"delete one before the current", {"A", "B", "C"}, 2, [](auto& e) { return e.Delete(0); }, {"B", "C"}, 1, 0, 1},
        {"delete the last one", {"A", "B", "C"}, 0, [](auto& e) { return e.Delete(2); }, {"A", "B"}, 0, 1, 0},
        {"delete the only one", {"A"}, 0, [](auto& e) { return e.Delete(0); }, {}, -1, -1, -1},
        {"delete outside the list", {"A"}, 0, [](auto& e) { return e.Delete(3); }, {"A"}, 0, -1, 0},
        {"move the current one up", {"A", "B", "C"}, 2, [](auto& e) { return e.Move(2, 1); }, {"A", "C", "B"}, 1, 1, 1},
        {"move one past the current", {"A", "B", "C"}, 1, [](auto& e) { return e.Move(0, 2); }, {"B", "C", "A"}, 0, 2, 0},
        {"move one before the current", {"A", "B", "C"}, 0, [](auto& e) { return e.Move(2, 0); }, {"C", "A", "B"}, 1, 0, 1},
        {"move beyond the end", {"A", "B"}, 0, [](auto& e) { return e.Move(1, 2); }, {"A", "B"}, 0, 1, 0},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        TPreviewTextsEditor editor(Previews(c.names, c.current));
        EXPECT_EQ(c.edit(editor), c.expectedSelection);
        EXPECT_EQ(Names(editor), c.expectedNames);
        EXPECT_EQ(editor.Current(), c.expectedCurrent);
        EXPECT_EQ(editor.Result().SelectedIndex(), c.currentOnOk);
    }
}

TEST(PreviewTextsEditorTest, TheFirstEntryOfAnEmptyListShowsTheFaceNameAndEditsReachTheResult)
{
    // The first entry added to an empty editor shows the face name; later entries get the name
    // "New preview text".
    TPreviewTextsEditor editor(TPreviewTexts{});
    editor.Add();
    EXPECT_EQ(editor.Entries()[0].Text, QStringLiteral("{Font_Name}"));
    editor.Add();
    editor.SetTitle(1, QStringLiteral("Digits"));
    editor.SetText(1, QStringLiteral("0123"));
    editor.SetUseSymbolText(false);
    editor.SetSymbolText(QStringLiteral("xyz"));
    const TPreviewTexts result = editor.Result();
    ASSERT_EQ(result.Count(), 2);
    EXPECT_EQ(result.Texts()[1], (characters::TPreviewText{QStringLiteral("Digits"), QStringLiteral("0123")}));
    EXPECT_FALSE(result.UseSymbolText());
    EXPECT_EQ(result.SymbolText(), QStringLiteral("xyz"));
}

TTextSamples Samples(const QStringList& names, int current)
{
    // Each sample has one line, its name in lower case followed by " text".
    TTextSamples samples;
    for (const QString& name : names)
        samples.Add({name, {name.toLower() + " text"}});
    samples.Select(current);
    return samples;
}

struct SampleCase {
    const char* what;
    int current;
    std::function<void(TTextSamplesEditor&)> edit;
    QStringList expectedNames;
    int expectedCurrent;
    QString expectedCurrentName;
    QStringList expectedCurrentLines;
};

TEST(TextSamplesEditorTest, TheSampleInUseFollowsEditsAndOutlivesItsDeletion)
{
    const QStringList abc = {"A", "B", "C"};
    // Deleting the sample in use sets the selection to -1 but keeps its text in use, marked "B*";
    // editing or renaming the sample in use changes the current text or name too, with line breaks
    // splitting the lines.
    const std::vector<SampleCase> cases = {
        {"add", 0, [](auto& e) { e.Add(); }, {"A", "B", "C", "New text sample"}, 0, "A", {"a text"}},
        {"delete the current sample", 1, [](auto& e) { e.Delete(1); }, {"A", "C"}, -1, "B*", {"b text"}},
        {"delete one before the current", 2, [](auto& e) { e.Delete(0); }, {"B", "C"}, 1, "C", {"c text"}},
        {"delete one after the current", 0, [](auto& e) { e.Delete(2); }, abc.mid(0, 2), 0, "A", {"a text"}},
        {"edit the current sample's text", 1, [](auto& e) { e.SetText(1, "one\ntwo"); }, abc, 1, "B", {"one", "two"}},
        {"edit another sample's text", 1, [](auto& e) { e.SetText(0, "other"); }, abc, 1, "B", {"b text"}},
        {"rename the current sample", 1, [](auto& e) { e.SetTitle(1, "Bee"); }, {"A", "Bee", "C"}, 1, "Bee", {"b text"}},
        {"move the current sample down", 0, [](auto& e) { e.Move(0, 2); }, {"B", "C", "A"}, 2, "A", {"a text"}},
        {"move another across it", 1, [](auto& e) { e.Move(2, 0); }, {"C", "A", "B"}, 2, "B", {"b text"}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTextSamplesEditor editor(Samples(abc, c.current));
        c.edit(editor);
        const TTextSamples result = editor.Result();
        QStringList names;
        for (const auto& sample : result.Samples())
            names << sample.Name;
        EXPECT_EQ(names, c.expectedNames);
        EXPECT_EQ(result.SelectedIndex(), c.expectedCurrent);
        EXPECT_EQ(result.CurrentName(), c.expectedCurrentName);
        EXPECT_EQ(result.CurrentLines(), c.expectedCurrentLines);
    }
}

TEST(TextSamplesEditorTest, AnUntouchedCollectionComesBackAsItWas)
{
    TTextSamples samples = Samples({"A", "B"}, 1);
    // The text in use may differ from its stored sample.
    samples.SetCurrentLines({"changed"});
    // The text in use is not reloaded from its stored sample, so an unchanged editor gives back an
    // equal collection.
    EXPECT_EQ(TTextSamplesEditor(samples).Result(), samples);
    TTextSamples none = Samples({"A"}, -1);
    none.SetCurrentName(QStringLiteral("Typed*"));
    EXPECT_EQ(TTextSamplesEditor(none).Result(), none);
}

class SampleTextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is emptied and made again for each test, so no file carries over from another
        // test.
        FFolder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/sample-files";
        QDir(FFolder).removeRecursively();
        QDir().mkpath(FFolder);
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        // An open failure counts as a test failure, yet the path is still returned for the read
        // that follows.
        QFile file(FFolder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString FFolder;
};

TEST_F(SampleTextFileTest, TextFilesReadAsSamplesOrAreRefusedWithTheReason)
{
    const int max = characters::kMaximumSampleTextUnits;
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<QString> text;
        const char* error;
    };
    // CR LF reads as a single line break and a final break is dropped; a byte order mark is
    // dropped; an empty file gives an empty text, not "no text"; each refused file gives no text
    // and a reason.
    const std::vector<Case> cases = {
        {"lines ending in CR LF", "abc\r\ndef\r\n", QStringLiteral("abc\ndef"), ""},
        {"a byte order mark", "\xEF\xBB\xBFx\ny", QStringLiteral("x\ny"), ""},
        {"UTF-8 beyond ASCII", "\xC3\xA9\xF0\x9F\x98\x80", QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80"), ""},
        {"an empty file", "", QString(), ""},
        {"Latin-1 bytes", "caf\xE9", std::nullopt, "is not a UTF-8 text file"},
        {"UTF-16", QByteArray("\xFF\xFE" "a\0b\0", 6), std::nullopt, "is not a UTF-8 text file"},
        {"a NUL byte", QByteArray("a\0b", 3), std::nullopt, "is not a UTF-8 text file"},
        {"as long as a sample holds", QByteArray(max, 'a'), QString(max, QLatin1Char('a')), ""},
        {"one unit more", QByteArray(max + 1, 'a'), std::nullopt, "is too large"},
        {"line breaks counted as stored", QByteArray("a\n").repeated(max / 3 + 2), std::nullopt, "is too large"},
        {"a megabyte", QByteArray(1 << 20, 'a'), std::nullopt, "is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const characters::TSampleTextFile read = characters::ReadSampleTextFile(Write("case.txt", c.bytes));
        EXPECT_EQ(read.Text, c.text);
        EXPECT_TRUE(read.Error.contains(QLatin1String(c.error))) << read.Error.toStdString();
        if (!c.text)
            EXPECT_TRUE(read.Error.contains(QLatin1String("The sample text was not changed."))) << read.Error.toStdString();
    }
    const characters::TSampleTextFile missing = characters::ReadSampleTextFile(FFolder + "/missing.txt");
    EXPECT_FALSE(missing.Text);
    EXPECT_TRUE(missing.Error.contains(QLatin1String("could not be read"))) << missing.Error.toStdString();
    // A folder path gives no text.
    EXPECT_FALSE(characters::ReadSampleTextFile(FFolder).Text) << "a folder is no text file";
}

TEST_F(SampleTextFileTest, WrittenSamplesReadBackAndAFailedWriteSaysWhy)
{
    const QString text = QString::fromUtf8("Line one\nZweite Zeile \xC3\xA4\n\nlast");
    const QString path = FFolder + "/sample.txt";
    // An empty string means the write succeeded.
    ASSERT_EQ(characters::WriteSampleTextFile(path, text), QString());
    EXPECT_EQ(characters::ReadSampleTextFile(path).Text, text);
    // One byte more than the text: lines are written with a single LF, and one more follows the
    // last line.
    EXPECT_EQ(QFile(path).size(), text.toUtf8().size() + 1) << "the last line ends with a line break";

    // A folder that does not exist makes the write fail, and the returned message gives the
    // reason.
    const QString failed = characters::WriteSampleTextFile(FFolder + "/no such folder/sample.txt", text);
    EXPECT_TRUE(failed.contains(QLatin1String("could not be written"))) << failed.toStdString();
}

} // namespace
