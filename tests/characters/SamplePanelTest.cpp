// The Sample panel and the copying of characters and samples, on the offscreen platform:
// typing against a chosen sample, new samples, characters from the grid, the confirmation
// for faces other programs may not have, the clipboard's formats and printing to a PDF file.

#include "CatalogueTestFonts.h"
#include "DrawableFont.h"
#include "IsolatedEnvironment.h"

#include "catalogue/FontItem.h"
#include "characters/RichTextReader.h"
#include "fontfile/GeneralFontInfo.h"
#include "characters/TextSamples.h"
#include "characters/widgets/CharacterOutput.h"
#include "characters/widgets/SamplePanel.h"
#include "settings/ApplicationRegistrySettings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

using characters::TSamplePanel;
using characters::TTextSamples;
using settings::TFontViewerRegistrySettings;

// Holds the DejaVu Sans browse item with a reference count of 1 for as long as a test keeps this
// object, and sets the count back to 0 when it goes out of scope, so every test that shows this
// face pairs the two calls.
struct TShownFace {
    std::unique_ptr<catalogue::TFontItem> Face;
    TShownFace() : Face(cataloguetest::BrowseItem(QStringLiteral("DejaVu Sans"), cataloguetest::DejaVuSans(), 4, 5))
    {
        Face->SetRefCount(1);
    }
    ~TShownFace() { Face->SetRefCount(0); }
};

// Answers the next warning box: Yes or No, with or without "Don't show this warning again".
// Counts the boxes it answered.
class TWarningAnswer {
public:
    // The timer fires every 20 ms, also while a box runs its own modal loop, so the answer is
    // given from inside the call that raised the box; a tick with no modal widget, or with a
    // dialog of another name, does nothing.
    TWarningAnswer(bool yes, bool dontShowAgain)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this, yes, dontShowAgain] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QLatin1String("WideWarningForm"))
                return;
            ++Answered;
            Caption = box->windowTitle();
            // The check box is set before the button is clicked, because the click closes the box.
            box->findChild<QCheckBox*>(QStringLiteral("cbDontShowAgain"))->setChecked(dontShowAgain);
            box->findChild<QPushButton*>(yes ? QStringLiteral("btnYes") : QStringLiteral("btnNo"))->click();
        });
        FTimer.start(20);
    }
    // Counts only boxes named WideWarningForm, so a test can check that exactly one confirmation
    // appeared for one copy.
    int Answered = 0;
    QString Caption;

private:
    // A member timer stops with the object, so a scope block around a TWarningAnswer limits the
    // answering to the copy made inside that block.
    QTimer FTimer;
};

class SamplePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipped before the panel is built when the face file is absent, so no test below runs
        // without it.
        if (!QFileInfo::exists(cataloguetest::DejaVuSans()))
            GTEST_SKIP() << "missing DejaVu Sans";
        // Eight default samples with sample 0 chosen, so the combo starts at "ASCII Character
        // Set".
        Samples.SetDefaults();
        Panel = std::make_unique<TSamplePanel>(Samples);
        Panel->resize(400, 300);
        Panel->RefillSamples();
        Panel->show();
        // The settings object is one instance shared by every test, so these lines undo what an
        // earlier test changed: the warning goes back on and copying as text goes off.
        TFontViewerRegistrySettings::Instance().SetBaseRegistryKey(TFontViewerRegistrySettings::ApplicationBaseKey());
        TFontViewerRegistrySettings::Instance().SetWarnCharacterIsCopiedFromUnactiveFont(true);
        TFontViewerRegistrySettings::Instance().SetCharacterCopyAsText(false);
    }

    QString ComboText() const { return Panel->SamplesBox()->currentText(); }
    // keyClicks sends real key events, so the panel sees typing, which setPlainText would not
    // give.
    void Type(const QString& text) { QTest::keyClicks(Panel->Memo(), text); }

    TTextSamples Samples;
    std::unique_ptr<TSamplePanel> Panel;
};

TEST_F(SamplePanelTest, TypingIntoAChosenSampleMarksItAndUndoingTakesTheMarkAway)
{
    EXPECT_EQ(ComboText(), QStringLiteral("ASCII Character Set"));
    Panel->SamplesBox()->setCurrentIndex(5);
    // setCurrentIndex does not emit activated, a signal Qt sends only for a user's choice, so the
    // test emits it itself to choose sample 5, "Pangrams".
    emit Panel->SamplesBox()->activated(5);
    EXPECT_EQ(Samples.SelectedIndex(), 5);
    EXPECT_TRUE(Panel->Memo()->toPlainText().startsWith(QStringLiteral("The quick brown fox")));

    Panel->Memo()->moveCursor(QTextCursor::End);
    // Typing at the end makes the text differ from sample 5: the name gets a star, the selection
    // drops to -1, and the typed lines are kept in the collection itself.
    Type(QStringLiteral("!?"));
    EXPECT_EQ(ComboText(), QStringLiteral("Pangrams*"));
    EXPECT_EQ(Samples.SelectedIndex(), -1);
    EXPECT_EQ(Samples.CurrentName(), QStringLiteral("Pangrams*"));
    EXPECT_TRUE(Samples.CurrentLines().last().endsWith(QStringLiteral("jugs.!?")));

    // After one backspace "!" is still there, so the mark stays; after the second the text equals
    // sample 5 again, and the mark goes and selection 5 comes back.
    QTest::keyClick(Panel->Memo(), Qt::Key_Backspace);
    EXPECT_EQ(ComboText(), QStringLiteral("Pangrams*"));
    QTest::keyClick(Panel->Memo(), Qt::Key_Backspace);
    EXPECT_EQ(ComboText(), QStringLiteral("Pangrams"));
    EXPECT_EQ(Samples.SelectedIndex(), 5);
    EXPECT_EQ(Samples.CurrentLines(), Samples.At(5).Lines);

    // Stored as changed, the mark is compared with its sample again after a restart.
    Type(QStringLiteral("x"));
    // A round trip through the stored form stands for a restart: the starred name and typed lines
    // are stored, and the new panel still matches "Pangrams*" with sample 5 once the typed "x" is
    // removed.
    TTextSamples restarted;
    ASSERT_TRUE(restarted.FromStream(Samples.ToStream()));
    TSamplePanel again(restarted);
    again.RefillSamples();
    EXPECT_EQ(again.SamplesBox()->currentText(), QStringLiteral("Pangrams*"));
    again.Memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(again.Memo(), Qt::Key_Backspace);
    EXPECT_EQ(again.SamplesBox()->currentText(), QStringLiteral("Pangrams"));
    EXPECT_EQ(restarted.SelectedIndex(), 5);
}

TEST_F(SamplePanelTest, NewSamplesAreNamedAfterTheirFirstVisibleCharacters)
{
    // Both long names are the first 20 characters of their text with the trailing space dropped;
    // leading blank lines and tabs are skipped, a line break becomes a space and control
    // characters are left out.
    const struct {
        const char* Text;
        const char* Name;
    } cases[] = {
        {"\n\n  \tHello sample world, and more", "Hello sample world,"},
        {"short", "short"},
        {"a\nb", "a b"},
        {"\x01\x02 x \x03", "x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(characters::NewSampleName(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Name)) << c.Text;

    // The name skips the leading blank lines, but the stored lines keep them, as checked below.
    Panel->Memo()->setPlainText(QStringLiteral("\n\n   My own text that is long\nsecond"));
    Panel->AddToTextSamples();
    // Eight defaults plus the new one, which is chosen at once and shown in the combo.
    ASSERT_EQ(Samples.Count(), 9);
    EXPECT_EQ(Samples.At(8).Name, QStringLiteral("My own text that is"));
    EXPECT_EQ(Samples.At(8).Lines, (QStringList{"", "", "   My own text that is long", "second"}));
    EXPECT_EQ(Samples.SelectedIndex(), 8);
    EXPECT_EQ(Panel->SamplesBox()->count(), 9);
    EXPECT_EQ(ComboText(), QStringLiteral("My own text that is"));
}

TEST_F(SamplePanelTest, ACharacterFromTheGridReplacesTheSelection)
{
    TShownFace face;
    // With no face set the insert is ignored and the memo still holds sample 0.
    Panel->InsertCharacter(0x41);
    EXPECT_EQ(Panel->Memo()->toPlainText(), Samples.At(0).Lines.join('\n')); // no face: nothing
    Panel->SetFace(face.Face.get());
    Panel->Memo()->setPlainText(QStringLiteral("abc"));
    QTextCursor cursor = Panel->Memo()->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    Panel->Memo()->setTextCursor(cursor);
    // The first insert replaces the selected "b"; the second goes in after it, since the cursor
    // ends past the new character.
    Panel->InsertCharacter(0x1D11E);
    Panel->InsertCharacter(0xE9);
    EXPECT_EQ(Panel->Memo()->toPlainText(), QStringLiteral("a") + QString::fromUcs4(U"\U0001D11E\u00E9c", 3));
    Panel->InsertCharacter(0);
    // Code point 0 is ignored: the size stays 5, being "a", two UTF-16 units for U+1D11E, "é" and
    // "c".
    EXPECT_EQ(Panel->Memo()->toPlainText().size(), 5);
}

TEST_F(SamplePanelTest, CopyingAsksForAFaceThatIsNotActiveAndNoLeavesTheClipboardAlone)
{
    TShownFace face;
    // A known clipboard text shows whether a refused copy wrote anything.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    {
        // No, with the check box clear: the copy returns false, and the warning setting stays on.
        TWarningAnswer no(false, false);
        EXPECT_FALSE(characters::CopyCharacterToClipboard(nullptr, face.Face.get(), 0x20AC));
        EXPECT_EQ(no.Answered, 1);
        EXPECT_EQ(no.Caption, QString::fromLatin1(characters::kConfirmCopyCaption));
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_TRUE(TFontViewerRegistrySettings::Instance().GetWarnCharacterIsCopiedFromUnactiveFont());
    // Cut answered No keeps the text as well as the clipboard.
    Panel->SetFace(face.Face.get());
    Panel->Memo()->setPlainText(QStringLiteral("cut me"));
    Panel->Memo()->selectAll();
    {
        TWarningAnswer no(false, false);
        // Ctrl+X in the memo goes through the same confirmation.
        QTest::keyClick(Panel->Memo(), Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(no.Answered, 1);
    }
    EXPECT_EQ(Panel->Memo()->toPlainText(), QStringLiteral("cut me"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

    {
        // Yes with "Don't show this warning again" ticked: the copy goes through and the setting
        // turns off.
        TWarningAnswer yes(true, true);
        EXPECT_TRUE(characters::CopyCharacterToClipboard(nullptr, face.Face.get(), 0x1D11E));
        EXPECT_EQ(yes.Answered, 1);
    }
    EXPECT_FALSE(TFontViewerRegistrySettings::Instance().GetWarnCharacterIsCopiedFromUnactiveFont());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text(), QString::fromUcs4(U"\U0001D11E", 1));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    // The RTF names the face in its font table; \fs24 is 12 points, since RTF sizes are in
    // half-points.
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fs24 \\u-10188\\'3f\\u-8930\\'3f")) << rtf.toStdString();

    // The warning is off now: no box; "CopyAsText" leaves the RTF out.
    TFontViewerRegistrySettings::Instance().SetCharacterCopyAsText(true);
    // No box opens, since the warning is off; copying as text puts only plain text on the
    // clipboard.
    EXPECT_TRUE(characters::CopyCharacterToClipboard(nullptr, face.Face.get(), 0x41));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A"));
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    // A null face gives false.
    EXPECT_FALSE(characters::CopyCharacterToClipboard(nullptr, nullptr, 0x41));
}

TEST_F(SamplePanelTest, TheSampleSelectionIsCopiedAsRtfAtThePanelsSize)
{
    TShownFace face;
    // Turned off so that no confirmation box waits for an answer during the key press below.
    TFontViewerRegistrySettings::Instance().SetWarnCharacterIsCopiedFromUnactiveFont(false);
    Panel->SetFace(face.Face.get());
    Panel->SetFontSize(30);
    Panel->Memo()->setPlainText(QString::fromUtf8("Grüße\nzweite {Zeile}\nnot this"));
    QTextCursor cursor = Panel->Memo()->textCursor();
    cursor.setPosition(0);
    // Selects the first two lines and leaves "not this" out.
    cursor.setPosition(QString::fromUtf8("Grüße\nzweite {Zeile}").size(), QTextCursor::KeepAnchor);
    Panel->Memo()->setTextCursor(cursor);
    // Ctrl+C in the memo is the panel's copy, in the face and at the panel's size.
    QTest::keyClick(Panel->Memo(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The plain text joins lines with CR LF, though the memo separates them with a single line
    // break.
    EXPECT_EQ(data->text(), QString::fromUtf8("Grüße\r\nzweite {Zeile}"));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    // \fs60 is 30 points in half-points: the size set above on the panel.
    EXPECT_TRUE(rtf.contains("\\fs60 ")) << rtf.toStdString();
    // The braces, which are RTF's group signs, read back as plain text.
    EXPECT_EQ(characters::ReadRtf(rtf), (QStringList{QString::fromUtf8("Grüße"), QStringLiteral("zweite {Zeile}")}));

    // Paste is offered only while the clipboard holds text.
    QAction* paste = Panel->findChild<QAction*>(QStringLiteral("pmSamplePaste"));
    ASSERT_NE(paste, nullptr);
    EXPECT_TRUE(paste->isEnabled());
    QApplication::clipboard()->clear();
    EXPECT_FALSE(paste->isEnabled());
    // setMimeData takes ownership of the object, so no delete follows.
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("png"));
    QApplication::clipboard()->setMimeData(image);
    // Data without a text format keeps Paste off.
    EXPECT_FALSE(paste->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("x"));
    EXPECT_TRUE(paste->isEnabled());
}

TEST_F(SamplePanelTest, PrintsTheSampleToAPdfFile)
{
    TShownFace face;
    Panel->SetFace(face.Face.get());
    Panel->SetAlignment(characters::TSampleAlignment::Centre);
    Panel->Memo()->setPlainText(QString::fromUtf8("Printed sample\nGrüße"));
    const QString file = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/sample.pdf";
    QFile::remove(file);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    Panel->PrintTo(printer);
    // PrintTo sets the document name.
    EXPECT_EQ(printer.docName(), QStringLiteral("Quillmark - Samples"));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The face is embedded.
    EXPECT_TRUE(bytes.contains("DejaVuSans")) << "the face is not in the PDF";
}

// Files of one family name (two versions of a font side by side): the sample shows the file
// selected, each time. A file selected again keeps what Qt's font database holds, since every
// change there makes Qt list the system's fonts again at the next text measured.
TEST_F(SamplePanelTest, TheSampleShowsTheSelectedFileOfSeveralOfOneFamilyName)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/twins";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Writes a font built by the test helper with the given advance width and family name, then
    // browses it as a TrueType item with a reference count of 1.
    const auto write = [&](const QString& name, std::uint16_t advance, const std::u16string& family) {
        const QString path = folder + QLatin1Char('/') + name;
        sfnttest::WriteFile(QFile::encodeName(path).toStdString(),
                            cmaptest::AdvanceFont(advance, {family, u"Regular", family + u" Regular", u"SampleTwin-Regular"}));
        auto face = cataloguetest::BrowseItem(QString::fromStdU16String(family), path, 4, fontfile::FontKind::TrueType);
        face->SetRefCount(1);
        return face;
    };
    // Two files of one family name with different advances, and a third family at the narrow
    // advance.
    auto narrow = write(QStringLiteral("narrow.ttf"), 1024, u"Sample Twin");
    auto wide = write(QStringLiteral("wide.ttf"), 2048, u"Sample Twin");
    auto other = write(QStringLiteral("other.ttf"), 1024, u"Sample Other");
    int databaseChanges = 0;
    // Counts each change of Qt's font database; the connection is kept so it can be removed before
    // the counter goes out of scope.
    const QMetaObject::Connection counting = QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, [&] { ++databaseChanges; });
    const auto widthOfA = [&](catalogue::TFontItem& face) {
        Panel->SetFace(&face);
        // Measured with the memo's own font, so the width shows which file the panel loaded for
        // the face.
        return QFontMetrics(Panel->Memo()->font()).horizontalAdvance(QStringLiteral("AAAA"));
    };
    const int narrowWidth = widthOfA(*narrow);
    const int wideWidth = widthOfA(*wide);
    // An advance of 2048 against 1024 should give about twice the width; the factor 1.5 leaves
    // room for rounding.
    EXPECT_GT(wideWidth, narrowWidth * 3 / 2);
    // Selecting the narrow file again after the wide one must not keep the wide file, though both
    // have one family name.
    EXPECT_EQ(widthOfA(*narrow), narrowWidth);
    EXPECT_EQ(widthOfA(*other), narrowWidth);
    // Changes during the first round are allowed; only the second round, where every file was
    // selected before, must leave the database alone.
    const int changes = databaseChanges;
    EXPECT_EQ(widthOfA(*narrow), narrowWidth);
    EXPECT_EQ(widthOfA(*other), narrowWidth);
    EXPECT_EQ(databaseChanges, changes) << "selecting files again changed Qt's font database";
    // Disconnected before the captured counter goes out of scope.
    QObject::disconnect(counting);
    // The panel's face is cleared before the reference counts are set back to 0.
    Panel->SetFace(nullptr);
    for (auto* face : {narrow.get(), wide.get(), other.get()})
        face->SetRefCount(0);
}

TEST_F(SamplePanelTest, TheMemoShowsTheFaceOfEveryKind)
{
    const struct {
        const char* family;
        QString file;
        int gdiTypeBits;
        int kind;
    } faces[] = {
        {"DejaVu Sans", cataloguetest::DejaVuSans(), 4, 5},
        {"C059", QStringLiteral("/usr/share/fonts/type1/urw-base35/C059-Roman.t1"), 0, 3},
    };
    for (const auto& shown : faces) {
        // A missing file is a failure, not a skip, unlike the DejaVu file in SetUp.
        if (!QFileInfo::exists(shown.file)) {
            ADD_FAILURE() << "missing " << shown.file.toStdString() << " (scripts/setup-debian.sh installs it)";
            continue;
        }
        auto face = cataloguetest::BrowseItem(QLatin1String(shown.family), shown.file, shown.gdiTypeBits, shown.kind);
        face->SetRefCount(1);
        Panel->SetFace(face.get());
        // Qt names the foundry after the family ("C059 [UKWN]") where the system has the family too.
        const QString family = QFontInfo(Panel->Memo()->font()).family();
        EXPECT_TRUE(family.startsWith(QLatin1String(shown.family))) << shown.family << ": " << family.toStdString();
        Panel->SetFace(nullptr);
        face->SetRefCount(0);
    }
}

TEST_F(SamplePanelTest, AlignmentAndSizeFollowTheControls)
{
    Panel->SetAlignment(characters::TSampleAlignment::Right);
    EXPECT_EQ(Panel->Alignment(), characters::TSampleAlignment::Right);
    EXPECT_EQ(Panel->Memo()->document()->defaultTextOption().alignment(), Qt::AlignRight);
    // The centre button changes the same alignment as SetAlignment, both in the panel and in the
    // memo's text option.
    Panel->findChild<QToolButton*>(QStringLiteral("btnAlignmentCenter"))->click();
    EXPECT_EQ(Panel->Alignment(), characters::TSampleAlignment::Centre);
    EXPECT_EQ(Panel->Memo()->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    // 500 lies above kMaximumSampleSize, so the size is clamped to it, in the panel and in the
    // memo's font alike.
    Panel->SetFontSize(500);
    EXPECT_EQ(Panel->FontSize(), characters::kMaximumSampleSize);
    EXPECT_EQ(Panel->Memo()->font().pointSize(), characters::kMaximumSampleSize);
}

} // namespace
