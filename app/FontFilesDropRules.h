#pragma once

// What a font list does with files dragged over it: the Active list never takes them, a list
// never takes its own files, the Group-fonts list only while a group is selected. The keys
// propose the effect; a drag with the right button ends in a choice of copy, move and
// shortcuts.

#include "app/FontCommands.h"
#include "groups/GroupFileDrop.h"

namespace app {

struct TDragOverState {
    TFontListKind Target = TFontListKind::None;
    bool OffersFiles = false;
    bool FromTargetList = false;  // the drag started in this very list
    bool GroupSelected = false;
};

bool DropAccepted(const TDragOverState& state);

using groups::TRightDragCountdown;

// The effect proposed while dragging: a right drag copies; otherwise Ctrl and Shift link,
// Ctrl copies, Shift moves, Alt links, no key copies.
groups::TDropEffect ProposedDropEffect(bool rightDrag, bool ctrl, bool shift, bool alt);

} // namespace app
