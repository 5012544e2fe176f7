#pragma once

// What the character grid's view and delegate draw from: the face's mappings and fonts, the
// cell size and the label options. Owned by the Characters panel.

#include "CharacterPainting.h"

namespace characters {

class TCharacterFonts;
class TFontCharacterMappings;

struct TCharacterLabelOptions {
    bool ShowCodePoint = true;
    bool ShowAsciiCharacter = true;
    bool ShowName = true;  // the zoom pane only
    bool Hex = false;
};

struct TCharacterGridState {
    const TFontCharacterMappings* Mappings = nullptr;
    TCharacterFonts* Fonts = nullptr;
    bool HasFace = false;
    int CellSize = 40;
    int LabelBand = 8;
    TCharacterLabelOptions Labels;
    TCaptionStyle CaptionStyle = TCaptionStyle::VisualStyles;
    // True while the selected font changes: nothing is drawn.
    bool FontChanging = false;
};

} // namespace characters
