#pragma once

// The kept-reads file: what the enumeration read from font files (the faces of each file, the
// table details and the engine's details of each face), with the stamps of the files, so
// that a later start reads only the files that changed.
//
// Little-endian: the magic "QMKREADS", a format version, then the three kinds of entry, each
// a count followed by the entries, and last a zlib CRC-32 of every byte before it.

#include "catalogue/FontTableDetails.h"
#include "catalogue/KeptEngineDetails.h"
#include "catalogue/KeptFontReads.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace catalogue {

inline constexpr std::uint32_t kKeptReadsVersion = 1;

struct TKeptReads {
    std::vector<TKeptFontRead> FontReads;
    std::vector<TTableDetailsStore::TEntry> TableDetails;
    std::vector<TEngineDetailsStore::TEntry> EngineDetails;

    bool operator==(const TKeptReads&) const = default;
};

QByteArray EncodeKeptReads(const TKeptReads& reads);

struct TKeptReadsDecoding {
    enum class TOutcome { Read, OtherVersion, Damaged };
    TOutcome Outcome = TOutcome::Damaged;
    TKeptReads Reads;   // empty unless Read: a file is taken whole or not at all
    QString Damage;     // what was wrong with a damaged file
};

// Never reads past the end of bytes, whatever the counts in them say.
TKeptReadsDecoding DecodeKeptReads(const QByteArray& bytes);

} // namespace catalogue
