#pragma once

// The faces of a font file with their character mappings, for the character commands.

#include "characters/FontCharacterMappings.h"
#include "fontfile/GeneralFontInfo.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace cli {

struct TFaceCharacters {
    const fontfile::TGeneralFontInfoItem& Record;
    int FaceIndex;
    std::uint8_t FontKind;  // as the catalogue reads it from the face's details
    const characters::TFontCharacterMappings& Mappings;
};

// Reads the file's faces and calls visit with each face's mappings, loaded through the face's
// own display font. False (with error set) when the file yields no face.
bool ForEachFaceCharacters(const QString& file, const std::function<void(const TFaceCharacters&)>& visit,
                           QString& error);

} // namespace cli
