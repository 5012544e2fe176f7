// The Fonts panel's three lists (Active, Browse, Groups): their catalogues and batches, the
// tab captions, the selected font with the family and style drop-downs, the preview choosers,
// the selection count and the View menu's Sort By.

#include "app/MainFrm.h"

#include "app/FamilyBoxModel.h"
#include "app/FontCommands.h"
#include "app/FontInformationPanel.h"
#include "app/GuardedStep.h"
#include "app/MainFormCharacters.h"
#include "app/FontListBatches.h"
#include "app/FontListModel.h"
#include "app/FontListPreviewSize.h"
#include "app/MainFormSamples.h"
#include "characters/PreviewTexts.h"
#include "app/FontListView.h"
#include "app/FontListIcons.h"
#include "app/FontsPanelFamilyDelegate.h"
#include "catalogue/FontEnumBatches.h"
#include "catalogue/FontFamily.h"
#include "catalogue/FontFamilyList.h"
#include "catalogue/FontItem.h"
#include "catalogue/GlobalFontManagerUnit.h"
#include "settings/FontFilter.h"
#include "characters/widgets/CharactersPanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

using catalogue::TFontFamilyItem;
using catalogue::TFontItem;

// The style drop-down stores each face pointer as a void* under this role. RefillStyleBox writes
// it, and cbFontStyleItemClick and the findData call read it back.
constexpr int kFaceRole = Qt::UserRole;

// Indexed directly by the tab index given to SetTabCaption, so that index must be one of the three
// tabs in this order.
const char* const kTabCaptions[] = {"Active", "Browse", "Groups"};

TFamilyBoxModel& FamilyBoxOf(const QComboBox& box)
{
    // The static cast is unchecked. It holds only for a box whose model was set to a
    // TFamilyBoxModel, as cbFonts is in BuildFontLists.
    return *static_cast<TFamilyBoxModel*>(box.model());
}

TFontListView* AddList(QWidget* sheet, const char* name)
{
    // The layout and the list belong to the sheet, and the list fills it with no margins.
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new TFontListView(QLatin1String(name), sheet);
    layout->addWidget(list);
    return list;
}

// "Active (rows/countable faces)".
void SetTabCaption(QTabWidget& tabs, int tab, int rows, int countable)
{
    // For example, tab 1 with 120 rows and 300 countable faces gives "Browse (120/300)".
    const QString text = QStringLiteral("%1 (%2/%3)").arg(QLatin1String(kTabCaptions[tab])).arg(rows).arg(countable);
    // A new text lays the tab bar out again.
    if (tabs.tabText(tab) != text)
        tabs.setTabText(tab, text);
}

// Resets a flag when the scope ends, also on exceptions.
class TFlagScope {
public:
    // The flag is raised on construction and cleared by the destructor. Copying is deleted, so
    // only one scope ever clears a given raise.
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

} // namespace

void TMainFormFM::BuildFontLists()
{
    // The texts exist before the lists are built, because each list keeps this pointer.
    FPreviewTexts = std::make_unique<characters::TPreviewTexts>();
    // Until the stored texts are read (with the settings), the lists show the defaults.
    FPreviewTexts->SetDefaults();
    vstActiveFonts = AddList(tsFontsActive, "vstActiveFonts");
    // These calls create vstBrowseFonts and vstGroupFonts, which the loops below use.
    BuildBrowsePanel(tsFontsBrowse);
    BuildGroupsPanel(tsFontsGroups);

    for (TFontListView* list : {vstActiveFonts, vstBrowseFonts, vstGroupFonts}) {
        list->SetPreviewTexts(FPreviewTexts.get());
        // The lists start at the size chooser's current entry. Later changes arrive through
        // cbPreviewSizeChange.
        list->SetPreviewSizeIndex(cbPreviewSize->currentIndex());
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, list] { ListSelectionChanged(list); });
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, list] { ListSelectionChanged(list); });
        // Rows that go take their selection along without a selection signal.
        connect(&list->Model(), &QAbstractItemModel::modelReset, this, [this, list] { ListSelectionChanged(list); });
        connect(&list->Model(), &QAbstractItemModel::rowsRemoved, this, [this, list] { ListSelectionChanged(list); });
        // A refresh requested from any list reloads the list of the current tab.
        connect(list, &TFontListView::RefreshRequested, this, &TMainFormFM::RefreshCurrentList);
    }
    // Browse and group rows follow installs and loads without a rescan.
    for (TFontListView* list : {vstBrowseFonts, vstGroupFonts})
        list->OnBeforeItemPaint = [](TFontItem& face) {
            // Runs before each row is painted, so the row shows the face's current status rather
            // than the one from its scan.
            catalogue::TGlobalFontManager::Instance().UpdateStatusOfNonActiveFace(face);
        };

    // Fills the chooser before its change signal is connected, so filling it calls no handler.
    RefillPreviewTextsBox();
    connect(cbPreviewTexts, &QComboBox::currentIndexChanged, this, &TMainFormFM::cbPreviewTextsChange);
    connect(cbPreviewSize, &QComboBox::currentIndexChanged, this, &TMainFormFM::cbPreviewSizeChange);

    cbFonts->setModel(new TFamilyBoxModel(cbFonts));
    // The delegate asks FaceShowingFamily for the face to draw each family entry with, which
    // follows the tab that is current when the entry is painted.
    cbFonts->setItemDelegate(new TFontsPanelFamilyDelegate(
        [this](const QString& familyName) { return FaceShowingFamily(familyName); }, cbFonts));
    connect(cbFonts, &QComboBox::activated, this, &TMainFormFM::cbFontsItemClick);
    connect(cbFontStyle, &QComboBox::activated, this, &TMainFormFM::cbFontStyleItemClick);
    connect(tcFonts, &QTabWidget::currentChanged, this, &TMainFormFM::tcFontsActiveTabChange);
}

void TMainFormFM::CreateFontCatalogues()
{
    FActiveFamilies = std::make_unique<catalogue::TFontFamilyList>();
    // The active index of the global font manager is the Active catalogue.
    catalogue::TGlobalFontManager::Instance().SetActiveIndex(FActiveFamilies.get());
    FBrowseFamilies = std::make_unique<catalogue::TFontFamilyList>();
    FGroupFamilies = std::make_unique<catalogue::TFontFamilyList>();
    // MakeListBatches ties each batch set to its catalogue and its list model. The catalogues
    // above and the lists from BuildFontLists must therefore exist first.
    FActiveListBatches = MakeListBatches(kActiveTab);
    FBrowseListBatches = MakeListBatches(kBrowseTab);
    FGroupListBatches = MakeListBatches(kGroupsTab);
}

void TMainFormFM::FreeFontCatalogues()
{
    // Teardown runs in order. The selection is dropped first, which also releases its reference
    // count. Rows are cleared while their faces still exist. The batches go before the catalogues
    // they refer to, and the global manager lets go of the Active catalogue before that catalogue
    // is destroyed.
    SelectFont(nullptr, TSelectionSource::None);
    for (int tab : {kActiveTab, kBrowseTab, kGroupsTab})
        ListOfTab(tab)->Model().Clear();
    FActiveListBatches.reset();
    FBrowseListBatches.reset();
    FGroupListBatches.reset();
    catalogue::TGlobalFontManager::Instance().SetActiveIndex(nullptr);
    FActiveFamilies.reset();
    FBrowseFamilies.reset();
    FGroupFamilies.reset();
}

std::unique_ptr<TFontListBatches> TMainFormFM::MakeListBatches(int tab)
{
    TFontListBatchHooks hooks;
    if (tab == kActiveTab) {
        // Added and changed faces take their files from the font cache; removed ones leave it.
        catalogue::TActiveCatalogueCache cache = catalogue::GlobalActiveCatalogueCache();
        // Only the Active tab takes its hooks from the cache. Browse and Groups faces have their
        // status refreshed by the global font manager instead.
        hooks.Prepare = std::move(cache.FillFromCache);
        hooks.Forget = std::move(cache.RemoveFromCache);
    } else {
        hooks.Prepare = [](TFontItem& face) {
            catalogue::TGlobalFontManager::Instance().UpdateStatusOfNonActiveFace(face);
        };
    }
    hooks.FaceGoes = [this](TFontItem& face) {
        // A face that leaves a list may be the selected font, which is then dropped first. Its
        // reference count falls and the panes stop showing it.
        if (&face == FSelectedFont)
            SelectFont(nullptr, TSelectionSource::None);
        if (FFontCommands)
            FFontCommands->FaceGoes(&face);
    };
    hooks.FamilyShown = [this, tab](TFontFamilyItem& family) { AddFamilyToBox(tab, family); };
    hooks.FamilyHidden = [this, tab](const QString& familyName) { RemoveFamilyFromBox(tab, familyName); };
    // The active enumeration names files only when it knows them; folder scans always do.
    return std::make_unique<TFontListBatches>(*CatalogueOfTab(tab), ListOfTab(tab)->Model(), tab != kActiveTab,
                                              std::move(hooks));
}

TFontListView* TMainFormFM::ListOfTab(int tab) const
{
    switch (tab) {
    case kActiveTab: return vstActiveFonts;
    case kBrowseTab: return vstBrowseFonts;
    case kGroupsTab: return vstGroupFonts;
    default: return nullptr;
    }
}

catalogue::TFontFamilyList* TMainFormFM::CatalogueOfTab(int tab) const
{
    switch (tab) {
    case kActiveTab: return FActiveFamilies.get();
    case kBrowseTab: return FBrowseFamilies.get();
    case kGroupsTab: return FGroupFamilies.get();
    default: return nullptr;
    }
}

TFontListBatches* TMainFormFM::BatchesOfTab(int tab) const
{
    switch (tab) {
    case kActiveTab: return FActiveListBatches.get();
    case kBrowseTab: return FBrowseListBatches.get();
    case kGroupsTab: return FGroupListBatches.get();
    default: return nullptr;
    }
}

TFontListView* TMainFormFM::CurrentList() const
{
    return tcFonts ? ListOfTab(tcFonts->currentIndex()) : nullptr;
}

int TMainFormFM::TabOfFace(const TFontItem& face) const
{
    for (int tab : {kActiveTab, kBrowseTab, kGroupsTab}) {
        const catalogue::TFontFamilyList* families = CatalogueOfTab(tab);
        // The family is looked up by name and then compared by pointer, so a family of the same
        // name in another catalogue does not count. A face without a family, or one found in no
        // catalogue, gives -1.
        if (families && face.Family() && families->FindFamily(face.Family()->FamilyName()) == face.Family())
            return tab;
    }
    return -1;
}

// Before a catalogue is emptied: its rows go, and the selected font when it is one of its
// faces.
void TMainFormFM::EmptyTabList(int tab)
{
    if (FSelectedFont && TabOfFace(*FSelectedFont) == tab)
        SelectFont(nullptr, TSelectionSource::None);
    // The commands are told about every face before the rows go, so that none of them keeps a
    // pointer into the catalogue.
    if (const catalogue::TFontFamilyList* families = CatalogueOfTab(tab); families && FFontCommands) {
        for (int i = 0; i < families->Count(); ++i)
            for (const TFontItem* face : families->Family(i)->Items())
                FFontCommands->FaceGoes(face);
    }
    ListOfTab(tab)->Model().Clear();
    // The drop-downs and the count only reflect the current tab, so other tabs leave them
    // untouched.
    if (tcFonts->currentIndex() == tab) {
        cbFonts->clear();
        cbFonts->setEnabled(false);
        cbFontStyle->clear();
        cbFontStyle->setEnabled(false);
        RefreshSelectionCount();
    }
}

void TMainFormFM::RebuildAllLists()
{
    // The criteria are prepared once for every face of the three catalogues.
    const settings::TFontFilter filter(settings::CurrentFilterCriteria());
    TFontItem* remembered = FSelectedFont;
    // A selected font that still passes stays selected: the panes that show it need not
    // let it go and read it again; only its row and the drop-downs follow the new lists.
    const bool keep = remembered && !filter.IsFilteredOut(*remembered);
    // A selection that the new filter hides is dropped before the lists change.
    if (!keep)
        SelectFont(nullptr, TSelectionSource::None);
    // The family box is cleared before the models are replaced, and RefillFamilyBox fills it again
    // once all three lists are rebuilt.
    cbFonts->clear();
    for (int tab : {kActiveTab, kBrowseTab, kGroupsTab}) {
        TFontListView* list = ListOfTab(tab);
        const catalogue::TFontFamilyList& families = *CatalogueOfTab(tab);
        std::vector<TFontItem*> shown;
        shown.reserve(static_cast<std::size_t>(families.ItemCount()));
        // The caption's count, taken while every face passes by.
        int countable = 0;
        for (int i = 0; i < families.Count(); ++i) {
            for (TFontItem* face : families.Family(i)->Items()) {
                if (!filter.IsFilteredOut(*face))
                    shown.push_back(face);
                // The count covers every face, including those the filter hides. For example, 40
                // shown out of 55 countable faces gives "Active (40/55)".
                countable += face->IsCountable() ? 1 : 0;
            }
        }
        // ReplaceRows takes the whole vector, and SelectFirstRow gives each list a focused row.
        list->Model().ReplaceRows(std::move(shown));
        list->SelectFirstRow();
        SetTabCaption(*tcFonts, tab, list->Model().rowCount(), countable);
    }
    // RefillFamilyBox points the box at the kept font's family only if that font belongs to the
    // current tab. Otherwise the box shows no entry.
    RefillFamilyBox();
    if (!keep)
        return;
    // The edit part shows the selected face's type.
    FamilyBoxOf(*cbFonts).SetTypeImage(cbFonts->currentIndex(), TypeImageIndex(remembered->FontKind()));
    RefillStyleBox(remembered);
    // SelectFirstRow above moved the list's selection, so the kept font is selected alone again in
    // its list. This happens only when that list is the one shown.
    if (TabOfFace(*remembered) == tcFonts->currentIndex())
        CurrentList()->SelectOnly(remembered);
}

void TMainFormFM::RefreshCurrentList()
{
    switch (tcFonts->currentIndex()) {
    case kActiveTab:
        // Each tab reloads from its own source. Active re-enumerates the system's fonts, and
        // Browse scans its folder again.
        FullReloadOfActiveFonts();
        break;
    case kBrowseTab:
        // Marks the browse scan as a live one before it starts.
        FFlags.BrowseScanningLive = true;
        FreshBrowseScan();
        break;
    default:
        // The selected group's folder, scanned again from scratch.
        if (FSelectedGroup)
            ShowGroup(FSelectedGroup);
        break;
    }
}

void TMainFormFM::tbmiViewRefreshClick()
{
    // View › Refresh reloads whichever has the focus: the folder tree or the current font list.
    if (FolderTreeHasFocus())
        RefreshFolderTree();
    else
        RefreshCurrentList();
}

// --- Batches

void TMainFormFM::ActiveFontsAdded(catalogue::TFontItems& items)
{
    // Each batch goes to the Active list's batches, and AfterBatch then brings the selection, the
    // style box and the caption up to date.
    AfterBatch(kActiveTab, FActiveListBatches->ApplyAdded(items));
}

void TMainFormFM::ActiveFontsRemoved(catalogue::TFontItems& items)
{
    AfterBatch(kActiveTab, FActiveListBatches->ApplyRemoved(items));
}

void TMainFormFM::ActiveFontsChanged(catalogue::TFontItems& items)
{
    AfterBatch(kActiveTab, FActiveListBatches->ApplyChanged(items));
}

void TMainFormFM::AfterBatch(int tab, const TFontListBatchOutcome& outcome)
{
    TFontListView* list = ListOfTab(tab);
    // Applies only when this batch turned an empty Active list into a filled one. The first row's
    // family is sorted and the first row selected, so the list has a focused font from the start.
    if (tab == kActiveTab && outcome.ListWasEmpty && list->Model().rowCount() > 0) {
        if (TFontFamilyItem* family = list->Model().ItemAt(0)->Family())
            family->SortItems();
        list->SelectFirstRow();
    }
    // The style drop-down lists the selected font's family as it is now.
    if (FSelectedFont && TabOfFace(*FSelectedFont) == tab && outcome.Touched(FSelectedFont->Family())) {
        FSelectedFont->Family()->SortItems();
        RefillStyleBox(FSelectedFont);
    }
    RefreshTabCaption(tab);
    if (tcFonts->currentIndex() == tab) {
        // The batch may have added or removed families in the current tab's box through the
        // FamilyShown and FamilyHidden hooks, so the box is enabled only when it has entries.
        cbFonts->setEnabled(cbFonts->count() > 0);
        RefreshSelectionCount();
    }
}

// --- Captions and the selection count

void TMainFormFM::RefreshTabCaption(int tab)
{
    const catalogue::TFontFamilyList* families = CatalogueOfTab(tab);
    if (!families)
        return;
    SetTabCaption(*tcFonts, tab, ListOfTab(tab)->Model().rowCount(), families->CountableItems());
}

void TMainFormFM::RefreshActiveCaption()
{
    RefreshTabCaption(kActiveTab);
}

void TMainFormFM::RefreshSelectionCount()
{
    const TFontListView* list = CurrentList();
    const int count = list ? list->SelectedRowCount() : 0;
    if (count == 0)
        sbpActiveFonts->setText(QStringLiteral("No font selected."));
    else if (count == 1)
        sbpActiveFonts->setText(QStringLiteral("1 font selected"));
    else
        sbpActiveFonts->setText(QStringLiteral("%1 fonts selected").arg(count));
}

void TMainFormFM::ListSelectionChanged(TFontListView* list)
{
    // Changes in a list on a hidden tab are ignored. tcFontsActiveTabChange selects from that list
    // when its tab is shown.
    if (list != CurrentList())
        return;
    // The selected font follows 50 ms after the last change.
    tmrUpdateFontItem->start();
    RefreshSelectionCount();
}

void TMainFormFM::tmrUpdateFontItemTimer()
{
    // While an enumeration pass runs, the timer is left running rather than stopped, and the
    // selection waits.
    if (FFlags.EnumerationPassRunning)
        return;
    tmrUpdateFontItem->stop();
    if (TFontListView* list = CurrentList())
        SelectFont(list->FocusedFont(), TSelectionSource::List);
}

// --- The selected font

void TMainFormFM::SelectFont(TFontItem* face, TSelectionSource source)
{
    // Selecting can raise signals, such as the drop-downs' index changes or the list's SelectOnly,
    // that would reach SelectFont again. Those nested calls are dropped while the guard holds.
    if (FSelectingFont)
        return;
    const TFlagScope guard(FSelectingFont);
    FSelectionSource = source;
    if (face != FSelectedFont) {
        if (face)
            face->SetRefCount(face->RefCount() + 1);
        if (FSelectedFont)
            FSelectedFont->SetRefCount(FSelectedFont->RefCount() - 1);
        FSelectedFont = face;
        if (face) {
            // The entry is -1 when the face has no family or its family is not in the box. Setting
            // index -1 then leaves the box showing no family.
            const int entry = face->Family() ? FamilyBoxOf(*cbFonts).RowOf(face->Family()->FamilyName()) : -1;
            // The edit part shows the selected face's type.
            FamilyBoxOf(*cbFonts).SetTypeImage(entry, TypeImageIndex(face->FontKind()));
            cbFonts->setCurrentIndex(entry);
            RefillStyleBox(face);
            // A selection coming from the list itself is not pushed back to it. Only choices from
            // the drop-downs or a rebuild make the list select the face alone.
            if (source == TSelectionSource::FamilyBox || source == TSelectionSource::StyleBox ||
                source == TSelectionSource::Rebuild) {
                if (TFontListView* list = CurrentList())
                    list->SelectOnly(face);
            }
        } else {
            cbFonts->setCurrentIndex(-1);
            cbFontStyle->clear();
            cbFontStyle->setEnabled(false);
        }
    }
    // The character map, the sample and the commands follow the selected font as their
    // panes arrive; the caption names it.
    if (FCharacterViews)
        FCharacterViews->SelectedFontChanged(FSelectedFont);
    if (FSampleViews)
        FSampleViews->SelectedFontChanged(FSelectedFont);
    // After the characters: the information shows the blocks of their mappings.
    if (FInformationPanel) {
        // The information panel also gets the character panel's mappings when the character views
        // exist, and null otherwise.
        GuardedStep("Selected font information", [this] {
            FInformationPanel->SetFace(FSelectedFont, FCharacterViews ? &FCharacterViews->Panel()->Mappings() : nullptr);
        });
    }
    // The title is the caption text, followed by " - " and the selected font's display name when a
    // font is selected.
    setWindowTitle(FSelectedFont ? FCaptionText + QStringLiteral(" - ") + FSelectedFont->DisplayName() : FCaptionText);
    // The source is reset, so it is only known to code that runs during this call.
    FSelectionSource = TSelectionSource::None;
}

TFontItem* TMainFormFM::FaceShowingFamily(const QString& familyName) const
{
    const int tab = tcFonts->currentIndex();
    const catalogue::TFontFamilyList* families = CatalogueOfTab(tab);
    const TFontListBatches* batches = BatchesOfTab(tab);
    if (!families || !batches)
        return nullptr;
    const TFontFamilyItem* family = families->FindFamily(familyName);
    // A family with no visible face yields null, which deselects when it reaches SelectFont.
    return family ? batches->FirstVisibleFace(*family) : nullptr;
}

void TMainFormFM::ChooseFamily(const QString& familyName)
{
    SelectFont(FaceShowingFamily(familyName), TSelectionSource::FamilyBox);
}

void TMainFormFM::cbFontsItemClick(int index)
{
    // -1 arrives when the box has no current entry.
    if (index < 0)
        return;
    ChooseFamily(cbFonts->itemData(index, TFamilyBoxModel::kFamilyNameRole).toString());
}

void TMainFormFM::cbFontStyleItemClick(int index)
{
    if (index < 0)
        return;
    // The pointer was stored by RefillStyleBox and is read back under the same role.
    auto* face = static_cast<TFontItem*>(cbFontStyle->itemData(index, kFaceRole).value<void*>());
    SelectFont(face, TSelectionSource::StyleBox);
}

// --- The drop-downs

void TMainFormFM::RefillFamilyBox()
{
    const int tab = tcFonts->currentIndex();
    const catalogue::TFontFamilyList* families = CatalogueOfTab(tab);
    const TFontListBatches* batches = BatchesOfTab(tab);
    std::vector<TFamilyBoxModel::TEntry> entries;
    if (families && batches) {
        entries.reserve(static_cast<std::size_t>(families->Count()));
        for (int i = 0; i < families->Count(); ++i) {
            const TFontFamilyItem& family = *families->Family(i);
            // Families whose faces are all hidden are left out of the box.
            if (const TFontItem* face = batches->FirstVisibleFace(family))
                entries.push_back({family.FamilyName(), TypeImageIndex(face->FontKind())});
        }
    }
    {
        // The box makes its first entry the current one; the lines below choose.
        const QSignalBlocker blocker(cbFonts);
        FamilyBoxOf(*cbFonts).Replace(std::move(entries));
    }
    cbFonts->setEnabled(cbFonts->count() > 0);
    if (cbFonts->count() == 0) {
        cbFontStyle->clear();
        cbFontStyle->setEnabled(false);
    }
    // The box points at the selected font's family only when that font belongs to the current tab.
    // Otherwise it shows no entry.
    if (FSelectedFont && FSelectedFont->Family() && TabOfFace(*FSelectedFont) == tab)
        cbFonts->setCurrentIndex(FamilyBoxOf(*cbFonts).RowOf(FSelectedFont->Family()->FamilyName()));
    else
        cbFonts->setCurrentIndex(-1);
}

void TMainFormFM::AddFamilyToBox(int tab, const TFontFamilyItem& family)
{
    // Only the current tab's box is changed, and a family that is already present is not added
    // twice.
    if (tab != tcFonts->currentIndex() || FamilyBoxOf(*cbFonts).RowOf(family.FamilyName()) >= 0)
        return;
    const TFontItem* face = BatchesOfTab(tab)->FirstVisibleFace(family);
    // A family with no visible face gets no entry.
    if (!face)
        return;
    // The first entry of an empty box would become its current one: the box shows a family
    // only while a face of it is the selected font.
    const int current = cbFonts->currentIndex();
    FamilyBoxOf(*cbFonts).Append({family.FamilyName(), TypeImageIndex(face->FontKind())});
    // Clears the current entry again when there was none before the append.
    if (current < 0)
        cbFonts->setCurrentIndex(-1);
    cbFonts->setEnabled(true);
}

void TMainFormFM::RemoveFamilyFromBox(int tab, const QString& familyName)
{
    if (tab != tcFonts->currentIndex())
        return;
    FamilyBoxOf(*cbFonts).Remove(FamilyBoxOf(*cbFonts).RowOf(familyName));
}

void TMainFormFM::RefillStyleBox(TFontItem* keep)
{
    cbFontStyle->clear();
    const TFontFamilyItem* family = keep ? keep->Family() : nullptr;
    // A face in no catalogue gives tab -1. BatchesOfTab then returns null and the box stays empty.
    const TFontListBatches* batches = keep ? BatchesOfTab(TabOfFace(*keep)) : nullptr;
    if (family && batches) {
        const TFontListModel& rows = ListOfTab(TabOfFace(*keep))->Model();
        for (TFontItem* face : family->Items()) {
            // Only styles that have a row in their tab's list, meaning they pass the filter, are
            // offered.
            if (!rows.HasRow(face))
                continue;
            cbFontStyle->addItem(face->StyleText(), QVariant::fromValue(static_cast<void*>(face)));
        }
    }
    if (cbFontStyle->count() == 0) {
        cbFontStyle->setEnabled(false);
        return;
    }
    cbFontStyle->setEnabled(true);
    const int kept = cbFontStyle->findData(QVariant::fromValue(static_cast<void*>(keep)), kFaceRole);
    // If the kept face is not among the offered styles, the first style becomes current.
    cbFontStyle->setCurrentIndex(kept >= 0 ? kept : 0);
}

// --- Preview choosers and tabs

void TMainFormFM::cbPreviewTextsChange(int index)
{
    FPreviewTexts->Select(index);
    // Only the visible list is repainted.
    if (TFontListView* list = CurrentList())
        list->viewport()->update();
}

void TMainFormFM::RefillPreviewTextsBox()
{
    // The signals are blocked, so refilling does not call cbPreviewTextsChange and change the
    // selected text.
    const QSignalBlocker blocker(cbPreviewTexts);
    cbPreviewTexts->clear();
    for (const auto& text : FPreviewTexts->Texts())
        cbPreviewTexts->addItem(text.Name);
    // The placeholder shows the selected name whenever the current index is -1.
    cbPreviewTexts->setPlaceholderText(FPreviewTexts->SelectedName());
    cbPreviewTexts->setCurrentIndex(FPreviewTexts->SelectedIndex());
}

void TMainFormFM::cbPreviewSizeChange(int index)
{
    // Every list takes the size, including those on hidden tabs.
    for (TFontListView* list : {vstActiveFonts, vstBrowseFonts, vstGroupFonts})
        list->SetPreviewSizeIndex(index);
}

void TMainFormFM::tcFontsActiveTabChange(int index)
{
    UpdateFontsTabButtons();
    // Before the catalogues exist, only the arrow buttons are updated.
    if (!FActiveFamilies)
        return;
    RefillFamilyBox();
    if (TFontListView* list = ListOfTab(index))
        SelectFont(list->FocusedFont(), TSelectionSource::List);
    RefreshSelectionCount();
    // The Browse tab gets its first-open handling each time it becomes current.
    if (index == kBrowseTab)
        FirstBrowseTabOpen();
}

void TMainFormFM::tiFontsTabLeftClick()
{
    // These handlers assume Active, Browse and Groups are consecutive indices in that order.
    if (tcFonts->currentIndex() > kActiveTab)
        tcFonts->setCurrentIndex(tcFonts->currentIndex() - 1);
}

void TMainFormFM::tiFontsTabRightClick()
{
    if (tcFonts->currentIndex() < kGroupsTab)
        tcFonts->setCurrentIndex(tcFonts->currentIndex() + 1);
}

void TMainFormFM::UpdateFontsTabButtons()
{
    // The arrow buttons may not exist yet, and then nothing changes.
    if (!tiFontsTabLeft || !tiFontsTabRight)
        return;
    tiFontsTabLeft->setEnabled(tcFonts->currentIndex() != kActiveTab);
    tiFontsTabRight->setEnabled(tcFonts->currentIndex() != kGroupsTab);
}

void TMainFormFM::FillSortByMenu()
{
    // The menu is rebuilt from the current list's header each time this runs.
    miViewSortBy->clear();
    TFontListView* list = CurrentList();
    if (!list)
        return;
    QHeaderView* head = list->header();
    const TFontListModel& rows = list->Model();
    // Visual positions are walked, so the menu follows the header's column order and omits hidden
    // columns.
    for (int position = 0; position < head->count(); ++position) {
        const int column = head->logicalIndex(position);
        if (head->isSectionHidden(column))
            continue;
        QAction* item = miViewSortBy->addAction(rows.headerData(column, Qt::Horizontal).toString());
        item->setCheckable(true);
        item->setChecked(rows.SortColumn() == column);
        // Choosing a column keeps the current sort order.
        connect(item, &QAction::triggered, list, [list, column] { list->SortBy(column, list->Model().SortOrder()); });
    }
    miViewSortBy->addSeparator();
    const struct {
        const char* caption;
        Qt::SortOrder order;
    } directions[] = {{"Sort &Ascending", Qt::AscendingOrder}, {"Sort &Descending", Qt::DescendingOrder}};
    for (const auto& direction : directions) {
        QAction* item = miViewSortBy->addAction(QString::fromLatin1(direction.caption));
        item->setCheckable(true);
        item->setChecked(rows.SortOrder() == direction.order);
        const Qt::SortOrder order = direction.order;
        connect(item, &QAction::triggered, list, [list, order] {
            // When the list has no sort column (a negative value), column 0 is used.
            list->SortBy(list->Model().SortColumn() >= 0 ? list->Model().SortColumn() : 0, order);
        });
    }
}

} // namespace app
