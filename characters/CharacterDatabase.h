#pragma once

// The character database: the block table and the character names of Unicode 4.1.0, read
// from the program's resource group "rgUnicode". Built once; read-only afterwards, so any
// thread may read it.

#include "UnicodeBlocks.h"
#include "UnicodeNames.h"

#include <cstdint>
#include <span>

namespace characters {

class TCharacterDatabase {
public:
    // Reads "UnicodeData.txt" and "Blocks.txt" from a stored resource group, releases the
    // group and counts the named characters of each block. Raises support::EResourceNotFound
    // when the group lacks either file.
    explicit TCharacterDatabase(std::span<const std::uint8_t> storedGroup);

    const TUnicodeNames& Names() const { return FNames; }
    const TKdUnicodeBlocks& Blocks() const { return FBlocks; }

private:
    TUnicodeNames FNames;
    TKdUnicodeBlocks FBlocks;
};

// The process-wide database of the program's own resource group, built on first use (the
// main window asks for it while it is created). Raises as the constructor does.
const TCharacterDatabase& CharacterDatabase();

} // namespace characters
