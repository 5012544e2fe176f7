/*
 * Parses a code point in decimal or, after a "0x" or "0X" prefix, in hexadecimal. It answers
 * nothing for text that does not convert or lies outside -1 to the largest int32 value.
 */
#include "CodePointArgument.h"

#include <limits>

namespace cli {

std::optional<std::int32_t> CodePointArgument(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toLongLong(&ok, 16)
                                                                                       : text.toLongLong(&ok, 10);
    // Text of "0x" alone fails because the empty rest does not convert. -1 passes, so callers
    // needing a real code point reject it themselves.
    if (!ok || value < -1 || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace cli
