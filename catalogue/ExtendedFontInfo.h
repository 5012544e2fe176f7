#pragma once

// The extended information of the selected face: what is read again from its file for the
// information panel (table list, kerning pairs, Type 1 copyright) and the Unicode blocks it
// actually covers. The read works on copies of the face's facts, so it may run on any thread.

#include "fontfile/ExtendedFontInfo.h"

#include <QString>

#include <cstdint>

namespace characters {
class TFontCharacterMappings;
}

namespace catalogue {

class TFontItem;

// What the read needs of a face.
struct TExtendedReadRequest {
    std::uint8_t FontKind = 0;
    QString FontFile;

    bool operator==(const TExtendedReadRequest&) const = default;
};

TExtendedReadRequest ExtendedReadRequestOf(const TFontItem& face);

// True when the face's kind has anything to read again from its file.
bool NeedsExtendedRead(const TExtendedReadRequest& request);

// The table list and kerning pairs of an SFNT file, or the kerning pairs and copyright of a
// Type 1 font. A missing file or a read that fails gives the reset record (nothing partial).
fontfile::TExtendedFontInfoRecord ReadExtendedFontInfo(const TExtendedReadRequest& request);

// One line per available block of the mappings, "name (count of assigned)", joined by CR LF.
std::u16string ActualUnicodeRangesText(const characters::TFontCharacterMappings& mappings);

} // namespace catalogue
