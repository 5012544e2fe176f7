#pragma once

// A face's table details, and a kept entry of them, in the kept-reads file.

#include "catalogue/FontTableDetails.h"
#include "catalogue/KeptReadsBytes.h"

namespace catalogue {

void WriteTableDetails(TKeptBytesWriter& out, const TFontTableDetails& details);
// Check in.Ok() after the call: on damage the answer is incomplete.
TFontTableDetails ReadTableDetails(TKeptBytesReader& in);

void WriteKeptTableDetails(TKeptBytesWriter& out, const TTableDetailsStore::TEntry& entry);
TTableDetailsStore::TEntry ReadKeptTableDetails(TKeptBytesReader& in);

} // namespace catalogue
