#pragma once

// Code points on the command line: decimal or "0x" hexadecimal.

#include <QString>

#include <cstdint>
#include <optional>

namespace cli {

std::optional<std::int32_t> CodePointArgument(const QString& text);

} // namespace cli
