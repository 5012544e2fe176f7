#pragma once

// The resource group "rgUnicode" in its stored form: "Blocks.txt" and "UnicodeData.txt" of
// Unicode 4.1.0, derived and packed by the build.

#include <cstdint>
#include <span>

namespace characters {

std::span<const std::uint8_t> StoredUnicodeResourceGroup();

} // namespace characters
