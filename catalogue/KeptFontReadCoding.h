#pragma once

// A kept read of a font file's faces in the kept-reads file.

#include "catalogue/KeptFontReads.h"
#include "catalogue/KeptReadsBytes.h"

namespace catalogue {

void WriteKeptFontRead(TKeptBytesWriter& out, const TKeptFontRead& kept);
// Check in.Ok() after the call: on damage the answer is incomplete.
TKeptFontRead ReadKeptFontRead(TKeptBytesReader& in);

} // namespace catalogue
