#pragma once

// The tables of an SFNT font file, or of one member of a collection, read straight from the
// file: the table directory once, each table when asked for, with pread (a file cut short
// while it is read gives a short read, never a fault). No font engine face is opened, so
// reading the facts of a face costs the few tables asked for, not the parse of the whole
// font that opening it in the engine costs (for a large CFF or CJK face, the most of it).

#include "platform/FontEngine.h"

#include <QString>

#include <memory>

namespace platform {

// nullptr when the file cannot be opened, is not an SFNT font or collection, has no member
// faceIndex (a negative index reads a file that is not a collection) or has a table
// directory that does not fit in the file, or lacks "head" or "maxp" (no font engine opens such
// a face). Tables that lie outside the file are not there.
std::unique_ptr<TFontTables> OpenSfntTables(const QString& file, int faceIndex);

} // namespace platform
