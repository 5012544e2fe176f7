// The font filter in the main window on the offscreen platform: faces of every kind reach
// the Browse list through a folder scan's batches; the filter decides their rows, the tab
// caption, the family box and the selected font, for batches that arrive while a filter is
// set and when the lists are rebuilt after the dialog's OK. The criteria are read at start
// and written when the window goes.

#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/MainFrm.h"

#include "FontListGrab.h"
#include "IsolatedEnvironment.h"
#include "catalogue/FontItem.h"
#include "fontfile/GeneralFontInfo.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/BaseRegistrySettings.h"
#include "settings/FilterCriteria.h"
#include "settings/FilterFrm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using app::TFontListView;
using app::TMainFormFM;
using catalogue::TFontItem;
using catalogue::TFontItems;
using settings::TFilterCriteria;
namespace Kind = fontfile::FontKind;

// Installed DejaVu fonts; SetUp copies the files named in kFaces from here.
const QString kDejaVuFolder = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// Event loop in 10 ms slices until done() holds or 20 s by default pass; the result is checked
// once more at the end.
bool ServeUntil(const std::function<bool()>& done, int limitMs = 20000)
{
    QDeadlineTimer limit(limitMs);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A folder scan that reports nothing by itself, so that the test hands its batches over.
class TIdleScan : public catalogue::TBaseFontsThreadEx {
protected:
    // Sleeps in 5 ms steps until terminated. The thread stays running, so BrowseFontsThreadRunning
    // holds, and every face comes only from what the test passes to OnAdded.
    void Execute() override
    {
        while (!Terminated())
            QThread::msleep(5);
    }
};

// One face to build. FontKind is given here rather than read from the file, so a TrueType file can
// stand in for any kind.
struct TFaceSpec {
    const char* Family;
    const char* Style;
    int Weight;
    std::uint8_t FontKind;
    const char* File;
};

// Faces of every kind, drawn from copies of installed fonts (the kind is what the scan said).
const TFaceSpec kFaces[] = {
    {"DejaVu Sans", "Regular", 400, Kind::TrueType, "DejaVuSans.ttf"},
    {"DejaVu Sans", "Bold", 700, Kind::TrueType, "DejaVuSans-Bold.ttf"},
    {"DejaVu Serif", "Regular", 400, Kind::OpenTypeTrueType, "DejaVuSerif.ttf"},
    {"DejaVu Serif", "Bold", 700, Kind::OpenTypePostScript, "DejaVuSerif-Bold.ttf"},
    {"DejaVu Mono", "Regular", 400, Kind::TrueTypeCollection, "DejaVuSansMono.ttf"},
    {"DejaVu Condensed", "Bold", 700, Kind::PostScriptType1, "DejaVuSansCondensed-Bold.ttf"},
};

class MainFrmFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A single file is checked before anything is copied; without it the test is skipped.
        if (!QFileInfo::exists(kDejaVuFolder + QStringLiteral("DejaVuSansCondensed-Bold.ttf")))
            GTEST_SKIP() << "DejaVu fonts are not installed";
        settings::TBaseRegistrySettings::FreeInstance();
        // Each test gets its own folder, named after the test, so no test sees another test's
        // copies.
        Folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QStringLiteral("/filter-") +
                 QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
        for (const TFaceSpec& spec : kFaces)
            QFile::copy(kDejaVuFolder + QLatin1String(spec.File), Folder + QLatin1Char('/') + QLatin1String(spec.File));
        OpenWindow();
    }
    void TearDown() override
    {
        // The window goes first, since the criteria are written when it is destroyed. The defaults
        // are then saved over them and set in memory, so the next test starts unfiltered.
        Window.reset();
        // The next test starts from the default filter.
        settings::TFontViewerRegistrySettings::OpenApplicationSettings();
        settings::SaveFilterCriteria(settings::TFontViewerRegistrySettings::Instance(), TFilterCriteria());
        settings::CurrentFilterCriteria() = TFilterCriteria();
        settings::TBaseRegistrySettings::FreeInstance();
        QDir(Folder).removeRecursively();
    }

    void OpenWindow()
    {
        Window = std::make_unique<TMainFormFM>();
        Window->resize(900, 700);
        // Installed before any browse, so BrowseToFolder gets a TIdleScan and Scan points at it.
        Window->SetBrowseThreadFactory([this](const QString&, bool, bool) {
            auto scan = std::make_unique<TIdleScan>();
            Scan = scan.get();
            return scan;
        });
        Tabs = Window->findChild<QTabWidget*>(QStringLiteral("tcFonts"));
        Browse = Window->findChild<TFontListView*>(QStringLiteral("vstBrowseFonts"));
        Fonts = Window->findChild<QComboBox*>(QStringLiteral("cbFonts"));
        ASSERT_TRUE(Tabs && Browse && Fonts);
        // Waits until the window's first idle pass has run, so its start-up work does not overlap
        // the test.
        ASSERT_TRUE(ServeUntil([this] { return !Window->Flags().FirstIdlePending; }));
    }

    static std::unique_ptr<TFontItem> Face(const TFaceSpec& spec, const QString& folder)
    {
        auto face = std::make_unique<TFontItem>(QLatin1String(spec.Family), false);
        const QString style = QLatin1String(spec.Style);
        // A Regular style gives the family name alone; any other style appends a space and the
        // style, for example "DejaVu Sans" + " Bold" gives "DejaVu Sans Bold".
        face->SetFullName(QLatin1String(spec.Family) + (style == QLatin1String("Regular") ? QString() : QLatin1Char(' ') + style));
        face->SetStyleName(style);
        face->SetWeight(spec.Weight);
        face->SetFontKind(spec.FontKind);
        // 2 for the two PostScript kinds and 4 for every other kind.
        face->SetGdiTypeBits(spec.FontKind == Kind::PostScriptType1 || spec.FontKind == Kind::OpenTypePostScript ? 2 : 4);
        face->SetOS2Read(true);
        // Only the 400-weight faces are marked regular.
        face->SetOS2Regular(spec.Weight == 400);
        face->SetFontFile(folder + QLatin1Char('/') + QLatin1String(spec.File));
        return face;
    }

    // Browses to the scratch folder and hands its faces over as the scan's batch.
    void BrowseAndScan()
    {
        Tabs->setCurrentIndex(app::kBrowseTab);
        Window->BrowseToFolder(Folder, true);
        // Scan is set only once the factory has run, which this assertion confirms before Scan is
        // used.
        ASSERT_TRUE(Window->BrowseFontsThreadRunning());
        TFontItems items;
        for (const TFaceSpec& spec : kFaces)
            items.push_back(Face(spec, Folder));
        bool owns = false;
        // All six faces arrive as one batch, the way a scan reports them.
        Scan->OnAdded(items, owns, *Scan);
    }

    QStringList RowNames() const
    {
        QStringList names;
        for (int row = 0; row < Browse->Model().rowCount(); ++row)
            names << Browse->Model().ItemAt(row)->DisplayName();
        return names;
    }
    // The families of the drop-down (in catalogue order, which the scan's batches give).
    QStringList FamilyBox() const
    {
        QStringList names;
        for (int i = 0; i < Fonts->count(); ++i)
            names << Fonts->itemText(i);
        // Sorted, so comparisons do not depend on the order in which the faces arrived.
        names.sort();
        return names;
    }

    void ApplyFilter(const TFilterCriteria& criteria)
    {
        settings::CurrentFilterCriteria() = criteria;
        // Sets the criteria and rebuilds directly, without going through the dialog.
        Window->RebuildAllLists();
    }

    QString Folder;
    std::unique_ptr<TMainFormFM> Window;
    // The scan the factory made most recently; nullptr until the first browse.
    catalogue::TBaseFontsThreadEx* Scan = nullptr;
    QTabWidget* Tabs = nullptr;
    TFontListView* Browse = nullptr;
    QComboBox* Fonts = nullptr;
};

TEST_F(MainFrmFilterTest, ByDefaultCollectionsAreNotListedAndTheCaptionCountsTheRest)
{
    BrowseAndScan();
    // The only collection, DejaVu Mono, is hidden, leaving five of six faces. The caption shows
    // listed/total as 5/6.
    EXPECT_EQ(RowNames(), (QStringList{"DejaVu Condensed Bold", "DejaVu Sans", "DejaVu Sans Bold", "DejaVu Serif",
                                       "DejaVu Serif Bold"}));
    EXPECT_EQ(Tabs->tabText(app::kBrowseTab), QStringLiteral("Browse (5/6)"));
    EXPECT_FALSE(FamilyBox().contains(QStringLiteral("DejaVu Mono")));
    // Sans, Serif and Condensed: Mono's only face is the hidden collection, so Mono is missing
    // from the box.
    EXPECT_EQ(FamilyBox().size(), 3);
}

TEST_F(MainFrmFilterTest, ChangingTheFilterRebuildsRowsCaptionsFamilyBoxAndSelection)
{
    BrowseAndScan();
    Window->ChooseFamily(QStringLiteral("DejaVu Serif"));
    TFontItem* serif = Window->SelectedFont();
    ASSERT_NE(serif, nullptr);
    ASSERT_EQ(serif->DisplayName(), QStringLiteral("DejaVu Serif"));

    // Only bold faces: the regular Serif goes, and the selected font with it.
    TFilterCriteria bold;
    bold.MatchKindWeight = settings::TMatchKind::GreaterThan;
    bold.Weight = 600;
    ApplyFilter(bold);
    // Weight above 600 keeps the three faces of weight 700, giving 3/6.
    EXPECT_EQ(RowNames(), (QStringList{"DejaVu Condensed Bold", "DejaVu Sans Bold", "DejaVu Serif Bold"}));
    EXPECT_EQ(Tabs->tabText(app::kBrowseTab), QStringLiteral("Browse (3/6)"));
    EXPECT_EQ(FamilyBox(), (QStringList{"DejaVu Condensed", "DejaVu Sans", "DejaVu Serif"}));
    EXPECT_NE(Window->SelectedFont(), serif);

    // A face that still passes stays the selected font, its row selected.
    Window->ChooseFamily(QStringLiteral("DejaVu Sans"));
    TFontItem* sansBold = Window->SelectedFont();
    ASSERT_NE(sansBold, nullptr);
    TFilterCriteria withCollections = bold;
    withCollections.FontTypeTTC = true;
    withCollections.FontTypePS = false;
    // With collections on and PS off, Condensed Bold (PostScriptType1) drops out and Serif Bold
    // (OpenTypePostScript) stays. Mono passes the type filter but fails on weight.
    ApplyFilter(withCollections);
    EXPECT_EQ(RowNames(), (QStringList{"DejaVu Sans Bold", "DejaVu Serif Bold"}));
    EXPECT_EQ(Window->SelectedFont(), sansBold);
    EXPECT_EQ(Browse->FocusedFont(), sansBold);
    EXPECT_EQ(Fonts->currentText(), QStringLiteral("DejaVu Sans"));

    // Type and name together; then nothing at all passes.
    TFilterCriteria openType;
    openType.FontTypeTT = false;
    openType.FontName = QStringLiteral("serif");
    // With TrueType off, the Sans faces go. The name "serif" matches "DejaVu Serif" regardless of
    // case, which leaves the two Serif faces.
    ApplyFilter(openType);
    EXPECT_EQ(RowNames(), (QStringList{"DejaVu Serif", "DejaVu Serif Bold"}));
    EXPECT_EQ(FamilyBox(), QStringList{"DejaVu Serif"});
    TFilterCriteria none;
    none.FontName = QStringLiteral("no such font");
    ApplyFilter(none);
    EXPECT_EQ(Browse->Model().rowCount(), 0);
    EXPECT_EQ(Tabs->tabText(app::kBrowseTab), QStringLiteral("Browse (0/6)"));
    // With nothing listed, the family box is disabled and no font is selected.
    EXPECT_FALSE(Fonts->isEnabled());
    EXPECT_EQ(Window->SelectedFont(), nullptr);

    // Reset: every type but collections.
    ApplyFilter(TFilterCriteria());
    EXPECT_EQ(Browse->Model().rowCount(), 5);
    EXPECT_TRUE(Fonts->isEnabled());
}

TEST_F(MainFrmFilterTest, BatchesArrivingWhileAFilterIsSetFollowIt)
{
    TFilterCriteria bold;
    bold.MatchKindWeight = settings::TMatchKind::GreaterThan;
    bold.Weight = 600;
    // The filter is set before the batch arrives, so the batch is filtered as it is added.
    settings::CurrentFilterCriteria() = bold;
    BrowseAndScan();
    EXPECT_EQ(RowNames(), (QStringList{"DejaVu Condensed Bold", "DejaVu Sans Bold", "DejaVu Serif Bold"}));
    EXPECT_EQ(FamilyBox().size(), 3);
    EXPECT_EQ(Tabs->tabText(app::kBrowseTab), QStringLiteral("Browse (3/6)"));

    // A removed batch takes hidden faces from the catalogue too.
    TFontItems removed;
    // These are new objects, not the ones in the batch, so the removal matches them by something
    // other than the object itself.
    removed.push_back(Face(kFaces[2], Folder));  // DejaVu Serif, hidden
    removed.push_back(Face(kFaces[3], Folder));  // DejaVu Serif Bold, shown
    Window->BrowseFontsRemoved(removed);
    EXPECT_EQ(RowNames(), (QStringList{"DejaVu Condensed Bold", "DejaVu Sans Bold"}));
    // The catalogue drops from 6 to 4 and the rows from 3 to 2.
    EXPECT_EQ(Tabs->tabText(app::kBrowseTab), QStringLiteral("Browse (2/4)"));
    EXPECT_FALSE(FamilyBox().contains(QStringLiteral("DejaVu Serif")));

    // Rebuilt with the default filter, the hidden faces that stayed in the catalogue return.
    ApplyFilter(TFilterCriteria());
    // The catalogue now holds Sans, Sans Bold, Condensed Bold and Mono. Under the defaults Mono
    // stays hidden, leaving three rows.
    EXPECT_EQ(RowNames(), (QStringList{"DejaVu Condensed Bold", "DejaVu Sans", "DejaVu Sans Bold"}));
}

TEST_F(MainFrmFilterTest, FacesOnScreenKeepTheirLoadAcrossARebuildAndHiddenOnesLetGo)
{
    BrowseAndScan();
    // The window is shown and every row painted, so each face is on screen and in ShownFaces.
    Window->show();
    Browse->resize(700, 400);
    GrabCompleteList(*Browse);
    TFontItem* sansRegular = nullptr;
    TFontItem* sansBold = nullptr;
    for (int row = 0; row < Browse->Model().rowCount(); ++row) {
        TFontItem* face = Browse->Model().ItemAt(row);
        if (face->DisplayName() == QLatin1String("DejaVu Sans"))
            sansRegular = face;
        if (face->DisplayName() == QLatin1String("DejaVu Sans Bold"))
            sansBold = face;
    }
    ASSERT_TRUE(sansRegular && sansBold);
    ASSERT_TRUE(Browse->ShownFaces().Holds(sansRegular));
    ASSERT_TRUE(Browse->ShownFaces().Holds(sansBold));

    TFilterCriteria bold;
    bold.MatchKindWeight = settings::TMatchKind::GreaterThan;
    bold.Weight = 600;
    ApplyFilter(bold);
    EXPECT_FALSE(Browse->ShownFaces().Holds(sansRegular));
    EXPECT_TRUE(Browse->ShownFaces().Holds(sansBold));
    // Once the regular Sans has left the screen, no reference and no private load remain for it.
    EXPECT_EQ(sansRegular->RefCount(), 0);
    EXPECT_FALSE(sansRegular->PrivatelyLoaded());
    EXPECT_TRUE(sansBold->PrivatelyLoaded());
    Window->hide();
}

TEST_F(MainFrmFilterTest, TheCriteriaAreReadAtStartAndWrittenWhenTheWindowGoes)
{
    TFilterCriteria changed;
    changed.FontTypeRaster = false;
    changed.FontStyle = QStringLiteral("Bold");
    changed.MatchKindUpem = settings::TMatchKind::LessThan;
    changed.Upem = 1000;
    settings::CurrentFilterCriteria() = changed;
    // Destroying the window writes the changed criteria.
    Window.reset();
    // Nothing in memory survives but what was written.
    settings::CurrentFilterCriteria() = TFilterCriteria();
    // Resetting memory and freeing the settings leaves only the stored values to bring the
    // criteria back when the window opens.
    settings::TBaseRegistrySettings::FreeInstance();
    OpenWindow();
    EXPECT_EQ(settings::CurrentFilterCriteria(), changed);
    EXPECT_EQ(settings::TFontViewerRegistrySettings::Instance().GetFilterFontStyle(), QStringLiteral("Bold"));
}

// Answers the Filter dialog: a name text, then OK.
void AcceptFilterDialogWithName(const QString& name)
{
    // The single shot runs once the event loop turns again, which happens inside the dialog that
    // trigger() or click() opens. A failed ASSERT there ends only this lambda.
    QTimer::singleShot(0, [name] {
        auto* form = qobject_cast<settings::TFilterForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->findChild<QLineEdit*>(QStringLiteral("edFontName"))->setText(name);
        form->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
}

TEST_F(MainFrmFilterTest, TheViewMenuAndTheFilterButtonOpenTheDialog)
{
    BrowseAndScan();
    auto* item = Window->findChild<QAction*>(QStringLiteral("tbmiViewFilter"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("&Filter..."));
    EXPECT_TRUE(item->isEnabled());
    AcceptFilterDialogWithName(QStringLiteral("Sans"));
    item->trigger();
    EXPECT_EQ(settings::CurrentFilterCriteria().FontName, QStringLiteral("Sans"));
    EXPECT_EQ(RowNames(), (QStringList{"DejaVu Sans", "DejaVu Sans Bold"}));

    auto* button = Window->findChild<QToolButton*>(QStringLiteral("btnFontFilterSettings"));
    ASSERT_NE(button, nullptr);
    // An empty name clears the name filter, which brings back the default five rows.
    AcceptFilterDialogWithName(QString());
    button->click();
    EXPECT_EQ(Browse->Model().rowCount(), 5);
}

} // namespace
