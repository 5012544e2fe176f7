/*
 * Decides whether a font list accepts a file drag, and which effect the pressed button and keys
 * propose.
 */
#include "app/FontFilesDropRules.h"

namespace app {

bool DropAccepted(const TDragOverState& state)
{
    if (!state.OffersFiles || state.FromTargetList)
        return false;
    switch (state.Target) {
    case TFontListKind::Browse: return true;
    case TFontListKind::GroupFonts: return state.GroupSelected;
    case TFontListKind::Active:
    case TFontListKind::None: return false;
    }
    return false;
}

groups::TDropEffect ProposedDropEffect(bool rightDrag, bool ctrl, bool shift, bool alt)
{
    // The keys are not consulted for a right drag.
    if (rightDrag)
        return groups::TDropEffect::Copy;
    return groups::DropEffectForKeys(ctrl, shift, alt);
}

} // namespace app
