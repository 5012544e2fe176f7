#pragma once

// Which characters a face's "cmap" table maps to a real glyph (what the previews check the
// preview text against; the character grid has its own mappings). Every read is bounded by
// the table's bytes.

#include "catalogue/CharacterCoverage.h"

#include <QByteArray>

#include <cstdint>

namespace catalogue {

// The Unicode characters the face maps to a glyph other than the missing glyph, from its
// Unicode subtable: the full repertoire (format 12 of (3, 10) or (0, 4..6)) when there is one,
// else the BMP (format 4 of (3, 1) or (0, 0..3)). Empty for a face without either (symbol
// and Macintosh-only tables).
TCharacterCoverage CmapCoverage(const QByteArray& cmap);

} // namespace catalogue
