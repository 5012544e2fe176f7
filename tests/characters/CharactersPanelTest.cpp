// The Characters and Zoom panels and the find window on the offscreen platform, driven as a
// user would: selecting faces, cell sizes, clicks and keys on the grid, searching and going to
// code points.

#include "CatalogueTestFonts.h"
#include "DrawableFont.h"
#include "IsolatedEnvironment.h"

#include "characters/CharacterDatabase.h"
#include "characters/widgets/CharacterGrid.h"
#include "characters/widgets/CharacterImageCopy.h"
#include "characters/widgets/CharactersPanel.h"
#include "characters/widgets/FindCharacterWindow.h"
#include "characters/widgets/ZoomPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>

namespace {

using characters::TCharactersPanel;

constexpr int kUltraLarge = 5;
constexpr int kTiny = 0;

QString ScratchFile(const QString& name, const sfnttest::TByteVector& bytes)
{
    const std::string folder = qmtest::IsolatedEnvironment::Global().Scratch() + "/characters-panel";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name.toStdString();
    sfnttest::WriteFile(path, bytes);
    return QString::fromStdString(path);
}

// A face as the selected font holds it: referenced, so that it is privately loaded.
struct TShownFace {
    std::unique_ptr<catalogue::TFontItem> Face;

    // The face is browsed from the given file under the given family; the reference taken here is
    // dropped by the destructor, so each test's face is released when its TShownFace goes out of
    // scope.
    explicit TShownFace(const QString& file, const QString& family = QStringLiteral("DejaVu Sans"))
        : Face(cataloguetest::BrowseItem(family, file, 4, 5))
    {
        Face->SetRefCount(1);
    }
    ~TShownFace() { Face->SetRefCount(0); }
};

class TCharactersPanelTest : public ::testing::Test {
protected:
    // Tests without DejaVu Sans are skipped before a panel exists; the panel is shown and events
    // are served so the grid has a real size before any test counts columns or positions cells.
    void SetUp() override
    {
        if (!QFileInfo::exists(cataloguetest::DejaVuSans()))
            GTEST_SKIP() << "missing DejaVu Sans";
        Panel = std::make_unique<TCharactersPanel>();
        Panel->resize(700, 500);
        Panel->show();
        QApplication::processEvents();
    }

    QComboBox* Blocks() const { return Panel->findChild<QComboBox*>(QStringLiteral("cbUnicodeBlocks")); }
    // An invalid current index gives an invalid rectangle, so a panel with no selection counts as
    // not visible; a cell only partly inside the viewport counts as visible.
    bool CurrentCellVisible() const
    {
        const QRect cell = Panel->Grid()->visualRect(Panel->Grid()->currentIndex());
        return cell.isValid() && Panel->Grid()->viewport()->rect().intersects(cell);
    }

    std::unique_ptr<TCharactersPanel> Panel;
};

TEST_F(TCharactersPanelTest, WithoutAFaceNothingCanBeChosen)
{
    const characters::TCharacterStatusTexts status = Panel->StatusTexts();
    EXPECT_TRUE(status.Font.isEmpty() && status.Hex.isEmpty() && status.Dec.isEmpty() && status.Character.isEmpty());
    EXPECT_FALSE(Blocks()->isEnabled());
    EXPECT_EQ(Blocks()->count(), 0);
    EXPECT_FALSE(Panel->findChild<QWidget*>(QStringLiteral("btnPreviousUnicodeBlock"))->isEnabled());
    EXPECT_FALSE(Panel->findChild<QWidget*>(QStringLiteral("btnNextUnicodeBlock"))->isEnabled());
    EXPECT_EQ(Panel->Grid()->model()->rowCount(), 1);
}

TEST_F(TCharactersPanelTest, AFaceShowsItsBlocksAndTheCurrentCharacter)
{
    TShownFace shown(cataloguetest::DejaVuSans());
    // The code is set before the face and survives it; Basic Latin shows 95 of 128, the printable
    // codes 0x20 to 0x7E, since 0x7E - 0x20 + 1 = 95.
    Panel->SetCurrentCode(0x41);
    Panel->SetFace(shown.Face.get());
    EXPECT_TRUE(Blocks()->isEnabled());
    EXPECT_EQ(Blocks()->itemText(0), QStringLiteral("Basic Latin (95 of 128)"));
    EXPECT_EQ(Panel->CurrentCode(), 0x41);
    const characters::TCharacterStatusTexts status = Panel->StatusTexts();
    EXPECT_EQ(status.Font, QStringLiteral("%1 characters").arg(Panel->Mappings().GridSize(1).Characters));
    EXPECT_EQ(status.Hex, QStringLiteral("0x0041"));
    EXPECT_EQ(status.Dec, QStringLiteral("65"));
    EXPECT_EQ(status.Character, QStringLiteral("Latin capital letter A"));
    // The face's character count follows the grid.
    EXPECT_EQ(shown.Face->CharacterCount(), Panel->Mappings().GridSize(1).Characters);

    // Choosing a block goes to its first character; the buttons step through the blocks.
    Blocks()->setCurrentIndex(1);
    // Block 1 is Latin-1 Supplement, whose first character shown is 0xA0; stepping back lands on
    // Basic Latin's first, the space at 0x20, and at the first block the previous button turns
    // disabled.
    EXPECT_EQ(Panel->CurrentCode(), 0xA0);
    Panel->findChild<QToolButton*>(QStringLiteral("btnPreviousUnicodeBlock"))->click();
    EXPECT_EQ(Panel->CurrentCode(), 0x20);
    EXPECT_FALSE(Panel->findChild<QWidget*>(QStringLiteral("btnPreviousUnicodeBlock"))->isEnabled());
}

TEST_F(TCharactersPanelTest, CellSizesKeepTheCharacterSelectedAndVisible)
{
    TShownFace shown(cataloguetest::DejaVuSans());
    Panel->SetFace(shown.Face.get());
    Panel->GoToCode(0x3A9);  // GREEK CAPITAL LETTER OMEGA
    // Going from the largest to the smallest cell changes how many cells fit a row, so the row of
    // 0x3A9 moves; each time the panel must keep the code and bring its cell into view.
    Panel->SetCellSizeIndex(kUltraLarge);
    EXPECT_EQ(Panel->CurrentCode(), 0x3A9);
    EXPECT_TRUE(CurrentCellVisible());
    Panel->SetCellSizeIndex(kTiny);
    EXPECT_EQ(Panel->CurrentCode(), 0x3A9);
    EXPECT_TRUE(CurrentCellVisible());
    // A grid narrower than one cell still has one column.
    Panel->Grid()->setFixedWidth(20);
    // The fixed width takes effect only once events are served, so the columns are counted
    // afterwards.
    QApplication::processEvents();
    EXPECT_EQ(Panel->Columns(), 1);
    EXPECT_EQ(Panel->CurrentCode(), 0x3A9);
}

TEST_F(TCharactersPanelTest, ClicksOnCaptionBandsLeaveTheSelection)
{
    TShownFace shown(cataloguetest::DejaVuSans());
    Panel->SetFace(shown.Face.get());
    Panel->GoToCode(0x41);
    characters::TCharacterGrid* grid = Panel->Grid();
    grid->scrollToTop();
    // The first row of the second block, Latin-1 Supplement.
    const int row = characters::TFontCharacterMappings::RowsOf(Panel->Mappings().AvailableBlock(0), Panel->Columns());
    const int top = grid->rowViewportPosition(row);
    ASSERT_GE(top, 0);
    // Five pixels down hits the caption band and leaves the selection at 0x41; thirty pixels down
    // reaches the block's first character row and selects 0xA0.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, top + 5));
    EXPECT_EQ(Panel->CurrentCode(), 0x41);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, top + 30));
    EXPECT_EQ(Panel->CurrentCode(), 0xA0);
    // A right click selects too.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(grid->columnViewportPosition(1) + 5, 40));
    // Column 1 of Basic Latin's first character row is 0x21, the code after the space in column 0.
    EXPECT_EQ(Panel->CurrentCode(), 0x21);
}

TEST_F(TCharactersPanelTest, KeysWrapAtTheRowEnds)
{
    TShownFace shown(cataloguetest::DejaVuSans());
    Panel->SetFace(shown.Face.get());
    characters::TCharacterGrid* grid = Panel->Grid();
    grid->setFocus();
    const int lastColumn = Panel->Columns() - 1;
    const int lastRow = grid->model()->rowCount() - 1;
    // This is the first cell of row 1, from which Left wraps to the end of row 0 and Right then
    // wraps back to the start of row 1.
    grid->FocusCell(0, 1);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->currentIndex().column(), lastColumn);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    // End and Home change only the row and keep the column: End from column 0 stays in column 0,
    // Home from the last column stays there.
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(grid->currentIndex().row(), lastRow);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    grid->FocusCell(lastColumn, lastRow);
    QTest::keyClick(grid, Qt::Key_Right);  // nowhere to go
    EXPECT_EQ(grid->currentIndex().row(), lastRow);
    EXPECT_EQ(grid->currentIndex().column(), lastColumn);
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->currentIndex().column(), lastColumn);
}

TEST_F(TCharactersPanelTest, ASymbolFaceShowsSymbolCodes)
{
    using namespace cmaptest;
    // A cmap of platform 3, encoding 0, mapping 0xF020 to 0xF0FF: 0xF0FF - 0xF020 + 1 = 224 codes,
    // all in one Symbol block.
    const QString file = ScratchFile(QStringLiteral("symbol.ttf"), DrawableFont(Cmap({{3, 0, Format4({{0xF020, 0xF0FF, 0, {}}})}})));
    TShownFace shown(file, QStringLiteral("Test Sans"));
    Panel->SetFace(shown.Face.get());
    ASSERT_EQ(Blocks()->count(), 1);
    EXPECT_EQ(Blocks()->itemText(0), QStringLiteral("Symbol (224 of 224)"));
    // Going to 0x41 lands on the cell at 0xF000 + 0x41; the status shows the low code and names
    // the Latin letter at it.
    EXPECT_TRUE(Panel->GoToCode(0x41));
    EXPECT_EQ(Panel->CurrentCell().Code, 0xF041);
    const characters::TCharacterStatusTexts status = Panel->StatusTexts();
    EXPECT_EQ(status.Hex, QStringLiteral("0x0041"));
    EXPECT_EQ(status.Character, QStringLiteral("Symbol code 0x41 (latin capital letter A)"));
}

TEST_F(TCharactersPanelTest, AFaceWhoseFileVanishedIsNotAvailable)
{
    const QString copy = cataloguetest::ScratchCopy(cataloguetest::DejaVuSans(), QStringLiteral("vanishing"));
    ASSERT_FALSE(copy.isEmpty());
    auto face = cataloguetest::BrowseItem(QStringLiteral("DejaVu Sans"), copy, 4, 5);
    // The copy is browsed while its file exists and removed before the face is referenced, so the
    // reference is taken with no file behind it.
    ASSERT_TRUE(QFile::remove(copy));
    face->SetRefCount(1);
    Panel->SetFace(face.get());
    // Such a face gives no characters: the caption reads Font not available, the block list is
    // disabled and no code is current.
    EXPECT_FALSE(Panel->HasCharacters());
    EXPECT_EQ(Panel->Mappings().BlockCaption(Panel->Columns(), 0), QStringLiteral("Font not available"));
    EXPECT_FALSE(Blocks()->isEnabled());
    EXPECT_EQ(Panel->CurrentCode(), -1);
    Panel->Grid()->grab();  // painting it is safe
    // The panel lets go of the face before its reference is dropped and before the local face is
    // destroyed at the end of the test, while the panel itself lives on.
    Panel->SetFace(nullptr);
    face->SetRefCount(0);
}

TEST_F(TCharactersPanelTest, TheFindWindowSearchesAndGoesTo)
{
    using namespace cmaptest;
    // Digits 0 to 5 and the capital letters.
    const QString file = ScratchFile(QStringLiteral("digits.ttf"),
                                     DrawableFont(Cmap({{3, 1, Format4({{0x30, 0x35, 0, {}}, {0x41, 0x5A, 0, {}}})}})));
    TShownFace shown(file, QStringLiteral("Test Sans"));
    Panel->SetFace(shown.Face.get());
    characters::TFindCharacterWindow window(*Panel, QStringLiteral("Brindlecote Quillmark"));
    QStringList informed;
    window.SetInform([&](const QString& text) { informed << text; });
    window.ShowPage(0);
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("edCharacterName"));
    auto* findNext = window.findChild<QPushButton*>(QStringLiteral("btnFindCharacter"));
    EXPECT_FALSE(findNext->isEnabled());
    name->setText(QStringLiteral("  "));
    EXPECT_FALSE(findNext->isEnabled());

    // A single letter searches for "letter b".
    Panel->SetCurrentCode(-1);
    // Starting before the first character, "b" becomes "letter b"; this face has no small letters,
    // so capital B at 0x42 is found, and Return in the name field searches as the button does,
    // with no message.
    name->setText(QStringLiteral("b"));
    ASSERT_TRUE(findNext->isEnabled());
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Panel->CurrentCode(), 0x42);
    EXPECT_TRUE(informed.isEmpty());

    // From the face's last digit downwards the search finishes and starts over.
    Panel->GoToCode(0x35);
    // From 0x35, the face's last digit, searching down finds nothing: the window reports finishing
    // with the name it was given, the current code drops to -1, and the next click starts over at
    // 0x30.
    name->setText(QStringLiteral("DIGIT"));
    findNext->click();
    EXPECT_EQ(informed, QStringList{"Brindlecote Quillmark has finished searching."});
    EXPECT_EQ(Panel->CurrentCode(), -1);
    findNext->click();
    EXPECT_EQ(Panel->CurrentCode(), 0x30);
    // Searching upwards from above every code finds 0x35, the highest digit this face has.
    window.findChild<QRadioButton*>(QStringLiteral("rbUp"))->setChecked(true);
    Panel->SetCurrentCode(0xFFFFFF);
    findNext->click();
    EXPECT_EQ(Panel->CurrentCode(), 0x35);  // digits 6 to 9 are skipped

    // Go to: a hexadecimal code, then one the face lacks, which moves nothing.
    window.ShowPage(1);
    // Page 1 is the go-to page, whose spin box takes typed U+ and 0x hex; small a at 0x61 is
    // missing from this face, so the message comes and 0x44 stays current.
    auto* code = window.findChild<QSpinBox*>(QStringLiteral("seCharacterCode"));
    code->clear();
    QTest::keyClicks(code, QStringLiteral("U+0044"));
    window.findChild<QPushButton*>(QStringLiteral("btnGotoCharacter"))->click();
    EXPECT_EQ(Panel->CurrentCode(), 0x44);
    code->clear();
    QTest::keyClicks(code, QStringLiteral("0x61"));
    informed.clear();
    window.findChild<QPushButton*>(QStringLiteral("btnGotoCharacter"))->click();
    EXPECT_EQ(informed, QStringList{"This character is not available in this font."});
    EXPECT_EQ(Panel->CurrentCode(), 0x44);
}

TEST_F(TCharactersPanelTest, TheZoomPaneAndTheImageCopy)
{
    TShownFace shown(cataloguetest::DejaVuSans());
    characters::TZoomPanel zoom(*Panel);
    zoom.resize(300, 300);
    zoom.show();
    Panel->SetFace(shown.Face.get());
    Panel->GoToCode(0x41);
    const QImage small = zoom.grab().toImage();
    zoom.SetZoomSizeIndex(0);
    const int tiny = zoom.CharacterPoints();
    // Index 5 draws the character at more than four times the points of index 0, and the picture
    // differs from the first grab.
    zoom.SetZoomSizeIndex(5);
    EXPECT_GT(zoom.CharacterPoints(), 4 * tiny);
    EXPECT_NE(zoom.grab().toImage(), small);

    const struct {
        int Width, Height, ExpectedWidth, ExpectedHeight;
    } sizes[] = {{0, 300, 400, 300}, {500, -1, 400, 300}, {20000, 50, 10000, 50}, {64, 64, 64, 64}};
    for (const auto& s : sizes)
        EXPECT_EQ(characters::CharacterImageSize(s.Width, s.Height), QSize(s.ExpectedWidth, s.ExpectedHeight));
    Panel->CopyAsImage();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    const QImage copied = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(copied.size(), QSize(400, 300));
    // The character covers a good part of the picture.
    int drawn = 0;
    // Every second pixel each way, 200 by 150 = 30000 samples, is compared with the top-left
    // corner taken as background; more than 1000 differing means the character was drawn.
    for (int y = 0; y < copied.height(); y += 2)
        for (int x = 0; x < copied.width(); x += 2)
            drawn += copied.pixel(x, y) != copied.pixel(0, 0) ? 1 : 0;
    EXPECT_GT(drawn, 1000);
}

} // namespace
