/*
 * Fills a mappings object for one face from a display font made at 12 points. Available blocks are
 * built only when that font could be created; a null face leaves the mappings cleared.
 */
#include "FontItemCharacters.h"

#include "FontItem.h"

#include "characters/FontCharacterMappings.h"
#include "platform/FontEngine.h"

namespace catalogue {

namespace {

constexpr int kMappingsPointSize = 12;

} // namespace

void LoadCharacterMappings(TFontItem* face, characters::TFontCharacterMappings& mappings)
{
    // Cleared first, so nothing from an earlier face survives an early return.
    mappings.Clear();
    if (!face)
        return;
    const std::unique_ptr<platform::TDisplayFont> font = face->CreateDisplayFont(kMappingsPointSize);
    if (face->GdiTypeBits() != 0)
        mappings.LoadFromFont(face->FontKind(), font.get());
    else
        mappings.LoadFromCmap(QByteArray(), false);
    if (font)
        mappings.BuildAvailableBlocks();
}

} // namespace catalogue
