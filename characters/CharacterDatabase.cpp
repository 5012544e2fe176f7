/*
 * Builds the character database from a stored resource group. The Unicode name list and block
 * table are parsed from two text resources, and the group's data is then released. Each block's
 * count of named characters is then filled in from the names. A function-local static gives one
 * shared instance, built on the first call.
 */
#include "CharacterDatabase.h"

#include "UnicodeResourceGroup.h"

#include "support/BcxResourceGroup.h"

#include <string_view>
#include <vector>

namespace characters {

namespace {

std::string_view AsText(const std::vector<std::uint8_t>& bytes)
{
    // The view points into the vector's buffer and is only valid while that buffer is unchanged.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

TCharacterDatabase::TCharacterDatabase(std::span<const std::uint8_t> storedGroup)
{
    support::TbcxResourceGroupInline rgUnicode;
    rgUnicode.LoadData(storedGroup);
    std::vector<std::uint8_t> file;
    rgUnicode.Group().GetResource("UnicodeData.txt", file);
    FNames.LoadFromText(AsText(file));
    rgUnicode.Group().GetResource("Blocks.txt", file);
    FBlocks.LoadFromText(AsText(file));
    rgUnicode.Group().Clear();
    FBlocks.CountNamedCharacters(FNames);
}

const TCharacterDatabase& CharacterDatabase()
{
    // An initialisation that raises is tried again by the next caller.
    static const TCharacterDatabase database(StoredUnicodeResourceGroup());
    return database;
}

} // namespace characters
