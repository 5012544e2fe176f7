#pragma once

// When the main window's commands are enabled. The window gathers a few facts about its lists,
// its selected font and its selected group; each command's rule is a function of them alone.
// The context-dependent Edit commands (cut, copy, paste, delete, rename, select all) follow
// the focus as well and have rules of their own.

#include <cstdint>
#include <span>

namespace app {

struct TCommandState {
    bool Sel = false;            // the current list has selected rows
    bool Busy = false;           // the active-fonts enumeration runs
    bool Cur = false;            // there is a selected font
    bool Rows = false;           // the current list has rows and no scan of its tab runs
    bool CurrentList = false;    // there is a current list
    std::uint8_t CurKind = 0;    // the selected font's kind
    bool CurFileExists = false;  // the selected font's file exists
    bool GroupSelected = false;
    bool GroupChangeable = false;   // the selected group may be renamed and deleted
    bool GroupScanRunning = false;  // the selected group's folder is being scanned
};

enum class TMainCommand {
    FontOperation,      // install, uninstall, load, unload
    SaveFontAs,
    GroupNew,
    GroupChange,        // rename, delete
    GroupLoad,          // load, unload
    Print,              // print, print preview, export font information
    AddToGroup,
    MoveToFolder,
    CopyToFolder,
    FindCharacter,
    SortBy,
    OpenWithGlyphwright,
    Always,             // layout, columns, filter, folders, refresh, options, help, exit, ...
};

bool CommandEnabled(TMainCommand command, const TCommandState& state);

// The menu, toolbar and popup items (QAction object names) that one rule governs.
struct TCommandItems {
    TMainCommand Command;
    std::span<const char* const> Names;
};
std::span<const TCommandItems> CommandItems();

// Kinds whose font data the font engine can give without the file: TrueType and OpenType.
bool IsEngineSavableKind(std::uint8_t kind);

} // namespace app
