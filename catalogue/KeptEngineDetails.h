#pragma once

// What the font engine said about a face that is not read from SFNT tables of a file of its
// own (Type 1 pairs, bitmap files, faces found in a file by name), kept for the process while
// the face's files keep their stamps. Getting it loads the file privately and opens the face
// in the engine, which for a Type 1 font decrypts and parses the whole font; a full
// enumeration asks again for every face it hands over.

#include "catalogue/FontTableDetails.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace catalogue {

// Which face: its files, where the engine finds it, and the load it is read under.
struct TEngineFaceKey {
    QString FontFile;
    QString SecondFile;
    QString FullName;
    std::int32_t GdiTypeBits = 0;
    int FaceIndex = -1;
    std::uint8_t LoadFlags = 0;  // loaded / file loaded: whether the engine has it without a private load

    bool operator==(const TEngineFaceKey&) const = default;
};
size_t qHash(const TEngineFaceKey& key, size_t seed = 0);

struct TEngineFaceDetails {
    TFontTableDetails Tables;
    std::uint8_t FontKind = 0;
    bool NotDisplayable = false;
    bool Measured = false;
    int CellHeight = 0;
    int InternalLeading = 0;
    int HeightRatio = 0;

    bool operator==(const TEngineFaceDetails&) const = default;
};

// The stamps of the key's files now, when both files are there and settled.
struct TEngineFaceStamps {
    platform::TFileStamp First;
    std::optional<platform::TFileStamp> Second;

    bool operator==(const TEngineFaceStamps&) const = default;
};
std::optional<TEngineFaceStamps> EngineFaceStampsOf(const TEngineFaceKey& key);

std::optional<TEngineFaceDetails> KeptEngineDetails(const TEngineFaceKey& key, const TEngineFaceStamps& stamps);
void KeepEngineDetails(const TEngineFaceKey& key, const TEngineFaceStamps& stamps, const TEngineFaceDetails& details);

// The store itself, for keeping it across runs.
using TEngineDetailsStore = TStampedStore<TEngineFaceKey, TEngineFaceStamps, TEngineFaceDetails>;
TEngineDetailsStore& KeptEngineDetailsStore();

} // namespace catalogue
