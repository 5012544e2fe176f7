/*
 * Holds the enablement rules of the main window's commands and the table that links each rule to
 * the object names of the items it governs. The window fills a TCommandState, calls CommandEnabled
 * for each rule and applies the result to every item that CommandItems lists for that rule. Rules
 * read only the state they are given, so the same state always gives the same answer.
 */
#include "app/CommandRules.h"

#include <array>

namespace app {

namespace {

// Font kind codes compared as ranges below: kinds 5 to 7 count as engine-savable, and kinds 4 to 7
// may be opened in the font editor.
constexpr std::uint8_t kKindCollection = 4;
constexpr std::uint8_t kKindTrueType = 5;
constexpr std::uint8_t kKindOpenTypeCff = 7;

constexpr const char* kFontOperation[] = {"miFontInstall", "miFontUninstall", "miFontLoad", "miFontUnload"};
constexpr const char* kSaveFontAs[] = {"miFileSaveAs"};
constexpr const char* kGroupNew[] = {"miFileGroupNew"};
constexpr const char* kGroupChange[] = {"miFileGroupRename", "miFileGroupDelete"};
constexpr const char* kGroupLoad[] = {"miFileGroupLoad", "miFileGroupUnload"};
constexpr const char* kPrint[] = {"miFilePrint", "miFilePrintPreview", "miToolsExportFontInformation"};
constexpr const char* kAddToGroup[] = {"miEditAddToGroup"};
constexpr const char* kMoveToFolder[] = {"miEditMoveSelectedFonts"};
constexpr const char* kCopyToFolder[] = {"miEditCopySelectedFonts"};
constexpr const char* kFindCharacter[] = {"miEditFindCharacter", "miEditGotoCharacter", "tbFindCharacter"};
constexpr const char* kSortBy[] = {"miViewSortBy"};
constexpr const char* kOpenWithGlyphwright[] = {"pmFontsOpenWithGlyphwright"};
// Items enabled whatever the state; listing them here keeps every governed item in this one table.
constexpr const char* kAlways[] = {
    "tbmiViewLayout",  "acLayout1",        "acLayout2",         "acLayout3",
    "acLayout4",       "acLayout5",        "acLayout6",         "tbmiViewColumns",
    "tbmiViewFilter",  "SpTBXItem24",      "SpTBXItem25",       "tbmiViewRefresh",
    "pmFontsRefreshTree", "miToolsWindowsFontsFolder", "TBItem12", "pmFontsEditPreviewText",
    "miHelpContents",  "miHelpUserManual", "miHelpOnlineSite",  "miHelpOnlineSupport",
    "miHelpOnlineUpdates", "miHelpAbout",  "TBItem10",          "miFileGroupRefresh",
};

// Each TMainCommand value appears once, in enum order.
constexpr std::array kItems{
    TCommandItems{TMainCommand::FontOperation, kFontOperation},
    TCommandItems{TMainCommand::SaveFontAs, kSaveFontAs},
    TCommandItems{TMainCommand::GroupNew, kGroupNew},
    TCommandItems{TMainCommand::GroupChange, kGroupChange},
    TCommandItems{TMainCommand::GroupLoad, kGroupLoad},
    TCommandItems{TMainCommand::Print, kPrint},
    TCommandItems{TMainCommand::AddToGroup, kAddToGroup},
    TCommandItems{TMainCommand::MoveToFolder, kMoveToFolder},
    TCommandItems{TMainCommand::CopyToFolder, kCopyToFolder},
    TCommandItems{TMainCommand::FindCharacter, kFindCharacter},
    TCommandItems{TMainCommand::SortBy, kSortBy},
    TCommandItems{TMainCommand::OpenWithGlyphwright, kOpenWithGlyphwright},
    TCommandItems{TMainCommand::Always, kAlways},
};

} // namespace

bool IsEngineSavableKind(std::uint8_t kind)
{
    // Inclusive range check: kind 6 passes, kind 4 does not.
    return kind >= kKindTrueType && kind <= kKindOpenTypeCff;
}

bool CommandEnabled(TMainCommand command, const TCommandState& state)
{
    switch (command) {
    case TMainCommand::FontOperation: return state.Cur && !state.Busy;
    // A font of an engine-savable kind can be saved even when its file is gone; any other kind
    // needs the file. Example: kind 4 with a missing file stays disabled.
    case TMainCommand::SaveFontAs: return state.Cur && (IsEngineSavableKind(state.CurKind) || state.CurFileExists);
    case TMainCommand::GroupNew: return true;
    case TMainCommand::GroupChange: return state.GroupSelected && state.GroupChangeable;
    // Loading a group waits both for the active-fonts enumeration and for the scan of the group's
    // own folder.
    case TMainCommand::GroupLoad: return state.GroupSelected && !state.Busy && !state.GroupScanRunning;
    case TMainCommand::Print: return state.Rows;
    case TMainCommand::AddToGroup:
    // Adding to a group and moving share one rule; copying needs a selection but no idle
    // enumeration.
    case TMainCommand::MoveToFolder: return state.Sel && !state.Busy;
    case TMainCommand::CopyToFolder: return state.Sel;
    case TMainCommand::FindCharacter: return state.Cur;
    case TMainCommand::SortBy: return state.CurrentList;
    case TMainCommand::OpenWithGlyphwright:
        // Kinds 4 to 7, and the file must exist; unlike saving, the engine's data does not help
        // here, because the editor is handed the files.
        return state.Cur && state.CurKind >= kKindCollection && state.CurKind <= kKindOpenTypeCff
            && state.CurFileExists;
    case TMainCommand::Always: return true;
    }
    // Reached only for a value outside the enum, since every enumerator returns in the switch.
    return false;
}

std::span<const TCommandItems> CommandItems()
{
    return kItems;
}

} // namespace app
