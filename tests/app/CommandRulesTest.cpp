// The enabling rules of the main window's commands over the states they look at: selected
// rows, the enumeration running, a selected font (its kind, its file), rows of the current
// list, and the selected group.

#include "app/CommandRules.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include <string>

namespace {

using app::TCommandState;
using app::TMainCommand;

// One expectation: CommandEnabled must answer Enabled for Command in State, and What labels the
// case in failure output.
struct TCase {
    const char* What;
    TMainCommand Command;
    TCommandState State;
    bool Enabled;
};

// A state with a selected font of the given kind number and file presence; every other field keeps
// TCommandState's defaults, so a case varies only what it sets.
TCommandState Cur(std::uint8_t kind, bool fileExists, bool busy = false)
{
    TCommandState state;
    state.Cur = true;
    state.CurKind = kind;
    state.CurFileExists = fileExists;
    state.Busy = busy;
    return state;
}

// Rows are selected but no font is current, so commands that need a selected font stay off
// whatever Busy says.
TCommandState Sel(bool busy)
{
    TCommandState state;
    state.Sel = true;
    state.Busy = busy;
    return state;
}

// Only the group fields and Busy are set; selected true with changeable false is the state the
// cases call the root group.
TCommandState Group(bool selected, bool changeable, bool busy = false, bool scanning = false)
{
    TCommandState state;
    state.GroupSelected = selected;
    state.GroupChangeable = changeable;
    state.Busy = busy;
    state.GroupScanRunning = scanning;
    return state;
}

// CurrentList is always set; Rows false stands for a list that is empty or still being scanned, as
// the print case names it.
TCommandState RowsState(bool rows)
{
    TCommandState state;
    state.Rows = rows;
    state.CurrentList = true;
    return state;
}

// Cases are grouped per command, most pairing an enabling state with states that differ in one
// field, so a failure points at that field. The SaveFontAs cases show that the rule depends on the
// kind as well as the file: kinds 5, 6 and 7 save without their file, kind 4 needs it, kinds 3 and
// 8 do not save without it, and Busy does not block saving. GroupNew and Always have enabling
// cases only.
const TCase kCases[] = {
    {"operation with a selected font", TMainCommand::FontOperation, Cur(5, true), true},
    {"operation while the enumeration runs", TMainCommand::FontOperation, Cur(5, true, true), false},
    {"operation without a selected font", TMainCommand::FontOperation, Sel(false), false},

    {"save TrueType without its file", TMainCommand::SaveFontAs, Cur(5, false), true},
    {"save OpenType TT without its file", TMainCommand::SaveFontAs, Cur(6, false), true},
    {"save OpenType CFF without its file", TMainCommand::SaveFontAs, Cur(7, false), true},
    {"save collection member with its file", TMainCommand::SaveFontAs, Cur(4, true), true},
    {"save collection member without its file", TMainCommand::SaveFontAs, Cur(4, false), false},
    {"save raster font with its file", TMainCommand::SaveFontAs, Cur(1, true), true},
    {"save Type 1 without its file", TMainCommand::SaveFontAs, Cur(3, false), false},
    {"save unreadable font without its file", TMainCommand::SaveFontAs, Cur(8, false), false},
    {"save while busy", TMainCommand::SaveFontAs, Cur(5, true, true), true},
    {"save without a selected font", TMainCommand::SaveFontAs, TCommandState(), false},

    {"new group always", TMainCommand::GroupNew, TCommandState(), true},
    {"rename a changeable group", TMainCommand::GroupChange, Group(true, true), true},
    {"rename the root group", TMainCommand::GroupChange, Group(true, false), false},
    {"rename without a group", TMainCommand::GroupChange, Group(false, false), false},
    {"load an idle group", TMainCommand::GroupLoad, Group(true, false), true},
    {"load while the enumeration runs", TMainCommand::GroupLoad, Group(true, true, true), false},
    {"load while the group's folder is scanned", TMainCommand::GroupLoad, Group(true, true, false, true), false},
    {"load without a group", TMainCommand::GroupLoad, Group(false, false), false},

    {"print a list with rows", TMainCommand::Print, RowsState(true), true},
    {"print an empty or scanning list", TMainCommand::Print, RowsState(false), false},

    {"add selected rows to a group", TMainCommand::AddToGroup, Sel(false), true},
    {"add to a group while busy", TMainCommand::AddToGroup, Sel(true), false},
    {"add to a group without rows", TMainCommand::AddToGroup, TCommandState(), false},
    {"move selected rows", TMainCommand::MoveToFolder, Sel(false), true},
    {"move while busy", TMainCommand::MoveToFolder, Sel(true), false},
    {"copy selected rows while busy", TMainCommand::CopyToFolder, Sel(true), true},
    {"copy without rows", TMainCommand::CopyToFolder, TCommandState(), false},

    {"find with a selected font", TMainCommand::FindCharacter, Cur(2, false), true},
    {"find without a selected font", TMainCommand::FindCharacter, Sel(false), false},
    {"sort a current list", TMainCommand::SortBy, RowsState(false), true},
    {"sort without a list", TMainCommand::SortBy, TCommandState(), false},

    {"editor with a collection", TMainCommand::OpenWithGlyphwright, Cur(4, true), true},
    {"editor with an OpenType CFF font", TMainCommand::OpenWithGlyphwright, Cur(7, true), true},
    {"editor with a missing file", TMainCommand::OpenWithGlyphwright, Cur(5, false), false},
    {"editor with a Type 1 font", TMainCommand::OpenWithGlyphwright, Cur(3, true), false},
    {"editor with an unreadable font", TMainCommand::OpenWithGlyphwright, Cur(8, true), false},
    {"editor without a selected font", TMainCommand::OpenWithGlyphwright, TCommandState(), false},

    {"always, in the emptiest state", TMainCommand::Always, TCommandState(), true},
    {"always, while busy", TMainCommand::Always, Sel(true), true},
};

// EXPECT_EQ keeps going after a mismatch, so one run reports every failing case, each labelled by
// its What.
TEST(CommandRules, EachCommandFollowsItsRuleOverTheStates)
{
    for (const TCase& test : kCases)
        EXPECT_EQ(app::CommandEnabled(test.Command, test.State), test.Enabled) << test.What;
}

// Checks the CommandItems table: no item name is governed by two rules, and each of a sample of
// names from menus, popups, layout actions and help is governed at all.
TEST(CommandRules, EveryItemHasOneRule)
{
    // Names are collected across all item groups, so a duplicate is caught whether it sits in one
    // group or in two.
    QSet<QString> seen;
    for (const app::TCommandItems& items : app::CommandItems())
        for (const char* name : items.Names) {
            EXPECT_FALSE(seen.contains(QLatin1String(name))) << name << " is governed twice";
            seen.insert(QLatin1String(name));
        }
    // A sample only: these names must appear in some group, but which rule governs them is not
    // checked here.
    for (const char* name : {"miFileSaveAs", "miFontInstall", "miFilePrint", "pmFontsOpenWithGlyphwright",
                             "miToolsWindowsFontsFolder", "acLayout6", "miHelpOnlineUpdates"})
        EXPECT_TRUE(seen.contains(QLatin1String(name))) << name;
}

} // namespace
