#pragma once

// What a character or a sample becomes when it leaves the program: its text, and the
// clipboard data of text/plain and text/rtf in the face.

#include <QStringList>

#include <cstdint>

class QMimeData;

namespace catalogue {
class TFontItem;
}

namespace characters {

inline constexpr int kCharacterClipboardPoints = 12;

// The UTF-16 text of a code point (a surrogate pair above U+FFFF); empty for a negative one.
QString CharacterText(std::int32_t code);

// Plain text (the lines joined with CR LF) and, unless plainOnly, the RTF of BuildRtf in the
// face's family, style and symbol flag at points. Owned by the caller.
QMimeData* ClipboardData(const QStringList& lines, const catalogue::TFontItem& face, bool plainOnly, int points);

} // namespace characters
