/*
 * Converts file-name bytes to QString and back without losing any byte. DecodePath walks the bytes
 * and uses ValidSequenceAt to accept each well-formed UTF-8 sequence as text. Every byte that
 * starts no such sequence becomes one unit, 0xDC00 plus the byte. EncodePath reverses this: it
 * writes surrogate pairs and other text as UTF-8 through AppendUtf8 and turns each escape unit
 * back into its single byte. HoldsEscapedBytes scans with the same pairing rule.
 */
#include "PathBytes.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The range starts at 0xDC80 because a byte below 0x80 always decodes as ASCII, so an escape only
// ever carries a byte from 0x80 to 0xFF.
bool IsEscape(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

// Length of the valid UTF-8 sequence at bytes[i], 0 when it is not one (overlong forms,
// surrogates and values above U+10FFFF count as invalid).
int ValidSequenceAt(const QByteArray& bytes, qsizetype i, char32_t& codePoint)
{
    const auto byte = [&](qsizetype k) { return static_cast<std::uint8_t>(bytes[k]); };
    const std::uint8_t lead = byte(i);
    int length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // The minimum rejects overlong forms. For example, C0 80 decodes to 0, which is below 0x80, so
    // both bytes are escaped as U+DCC0 U+DC80.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the bytes is invalid.
    if (bytes.size() - i < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // For example, ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 decodes to 0x110000,
    // above the limit; both are rejected.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void AppendUtf8(QByteArray& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out.append(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.append(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.append(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.append(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.append(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.append(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

QString DecodePath(const QByteArray& bytes)
{
    QString path;
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const int length = ValidSequenceAt(bytes, i, codePoint);
        if (length == 0) {
            // Only one byte is consumed on failure, so the next byte is examined as a fresh lead;
            // byte 0xFF becomes U+DCFF.
            path.append(QChar(static_cast<char16_t>(kEscapeBase + static_cast<std::uint8_t>(bytes[i]))));
            ++i;
            continue;
        }
        // Code points above U+FFFF take two units: F0 9F 98 80 is U+1F600 and is stored as D83D
        // DE00.
        if (codePoint < 0x10000) {
            path.append(QChar(static_cast<char16_t>(codePoint)));
        } else {
            path.append(QChar(QChar::highSurrogate(codePoint)));
            path.append(QChar(QChar::lowSurrogate(codePoint)));
        }
        i += length;
    }
    return path;
}

// A null pointer gives an empty string.
QString DecodePath(const char* bytes) { return bytes ? DecodePath(QByteArray(bytes)) : QString(); }

QByteArray EncodePath(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        // A valid pair is checked before escapes, so a low surrogate that completes a pair is
        // encoded as part of that character and not as a raw byte.
        if (QChar::isHighSurrogate(unit) && i + 1 < path.size() && QChar::isLowSurrogate(path[i + 1].unicode())) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, path[i + 1].unicode()));
            ++i;
        } else if (IsEscape(unit)) {
            // Subtracting the base gives back the original byte, from 0x80 to 0xFF.
            bytes.append(static_cast<char>(unit - kEscapeBase));
        } else {
            // Any other lone surrogate cannot come from DecodePath; it is written as the
            // replacement character, as Qt does.
            AppendUtf8(bytes, QChar::isSurrogate(unit) ? char32_t{0xFFFD} : char32_t{unit});
        }
    }
    return bytes;
}

bool HoldsEscapedBytes(const QString& path)
{
    // The same pair-first order as EncodePath keeps the low half of a valid pair from being
    // counted as an escaped byte.
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < path.size() && QChar::isLowSurrogate(path[i + 1].unicode()))
            ++i;
        else if (IsEscape(unit))
            return true;
    }
    return false;
}

} // namespace platform
