#pragma once

// The character mappings of a face as the selected font shows them: read through the face's
// own display font, so that two faces of one name never share their characters.

namespace characters {
class TFontCharacterMappings;
}

namespace catalogue {

class TFontItem;

// Faces with GDI type bits are loaded from their cmap, others cleared; the available blocks
// are built when the face has a display font. Without a face, or without a display font, the
// mappings stay empty (the grid shows "Font not available"). The face should be referenced.
void LoadCharacterMappings(TFontItem* face, characters::TFontCharacterMappings& mappings);

} // namespace catalogue
