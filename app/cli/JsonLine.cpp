/*
 * Builds JSON objects as text. TJsonLine appends each key and value to FText, which starts with
 * "{" and gets its closing brace only in Text(), so an object can keep growing after it has been
 * read. Strings go through JsonString, which escapes from UTF-16 and writes UTF-8 itself, and
 * WriteJsonLine sends the finished object and a line feed to standard output.
 */
#include "JsonLine.h"

#include <cstdio>

namespace cli {

namespace {

void AppendEscape(std::string& out, unsigned unit)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", unit);
    out += escape;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // UTF-8 by ranges: U+00E9 gives C3 A9, U+20AC gives E2 82 AC, and U+1F600 gives F0 9F 98 80.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

std::string JsonString(std::u16string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (c) {
        case u'"': out += "\\\""; continue;
        case u'\\': out += "\\\\"; continue;
        case u'\n': out += "\\n"; continue;
        case u'\r': out += "\\r"; continue;
        case u'\t': out += "\\t"; continue;
        case u'\b': out += "\\b"; continue;
        case u'\f': out += "\\f"; continue;
        default: break;
        }
        if (c < 0x20) {
            AppendEscape(out, c);
        } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // A valid pair is combined: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // and the low unit is skipped.
            AppendUtf8(out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendEscape(out, c);
        } else {
            AppendUtf8(out, c);
        }
    }
    out += '"';
    return out;
}

void TJsonLine::Key(std::string_view key)
{
    // A size above 1 means something follows the opening brace, so every key but the first gets a
    // separator.
    if (FText.size() > 1)
        FText += ", ";
    // Each byte of the key is widened to one UTF-16 unit and escaped like a value.
    FText += JsonString(std::u16string(key.begin(), key.end()));
    FText += ": ";
}

TJsonLine& TJsonLine::String(std::string_view key, std::u16string_view value)
{
    Key(key);
    FText += JsonString(value);
    return *this;
}

TJsonLine& TJsonLine::String(std::string_view key, const QString& value)
{
    // Views the QString's own UTF-16 buffer; the view lasts only for this call.
    return String(key, std::u16string_view(reinterpret_cast<const char16_t*>(value.utf16()),
                                           static_cast<std::size_t>(value.size())));
}

TJsonLine& TJsonLine::Number(std::string_view key, std::int64_t value)
{
    Key(key);
    FText += std::to_string(value);
    return *this;
}

TJsonLine& TJsonLine::Boolean(std::string_view key, bool value)
{
    Key(key);
    FText += value ? "true" : "false";
    return *this;
}

TJsonLine& TJsonLine::Objects(std::string_view key, const std::vector<TJsonLine>& objects)
{
    Key(key);
    FText += '[';
    for (std::size_t i = 0; i < objects.size(); ++i)
        FText += (i ? ", " : "") + objects[i].Text();
    FText += ']';
    return *this;
}

void WriteJsonLine(const TJsonLine& line)
{
    // Object and line feed go out in one fwrite; when they appear depends on the buffering of
    // standard output.
    const std::string text = line.Text() + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
}

} // namespace cli
