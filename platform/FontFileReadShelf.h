#pragma once

// Reads of font files that one step of an enumeration made and the next is about to make
// again: listing the installed fonts reads every new file for its registry names, and the
// enumeration that follows reads the same files for their faces. The listing shelves what it
// read; the enumeration takes it, once, while the file is unchanged (same identity, size and
// modification time as before the first read). A new listing clears the shelf.

#include "fontfile/FontFileFaces.h"

#include <functional>
#include <optional>

namespace platform {

// How the shelf's reads are made: the file reader itself, unless a reader that answers from
// earlier reads of unchanged files was set (one kept across starts). Set at start; an empty
// reader sets the file reader back.
using TFontFileReader = std::function<fontfile::TFontReadResult(fontfile::TFontReadRequest&)>;
void SetFontFileReader(TFontFileReader reader);

// Reads the file through the read request and shelves what it read.
fontfile::TFontReadResult ReadAndShelveFontFile(fontfile::TFontReadRequest& request);

// The shelved read of request's file and kind, taken off the shelf, when the file did not
// change since and the outline file asked for (if any) is the one that read found; that
// outline file is then filled into request. Nothing otherwise: the caller reads.
std::optional<fontfile::TFontReadResult> TakeShelvedFontRead(fontfile::TFontReadRequest& request);

void ClearShelvedFontReads();

} // namespace platform
