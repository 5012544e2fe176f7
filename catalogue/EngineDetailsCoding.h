#pragma once

// What the font engine said about a face, and a kept entry of it, in the kept-reads file.

#include "catalogue/KeptEngineDetails.h"
#include "catalogue/KeptReadsBytes.h"

namespace catalogue {

void WriteEngineDetails(TKeptBytesWriter& out, const TEngineFaceDetails& details);
// Check in.Ok() after the call: on damage the answer is incomplete.
TEngineFaceDetails ReadEngineDetails(TKeptBytesReader& in);

void WriteKeptEngineDetails(TKeptBytesWriter& out, const TEngineDetailsStore::TEntry& entry);
TEngineDetailsStore::TEntry ReadKeptEngineDetails(TKeptBytesReader& in);

} // namespace catalogue
