#pragma once

// The RTF text the program puts on the clipboard and hands to other applications for a
// character or a sample: one font (the face), its style and size, and the lines.

#include <QByteArray>
#include <QStringList>

namespace characters {

// Style bits of BuildRtf.
inline constexpr int kRtfBold = 0x01;
inline constexpr int kRtfItalic = 0x02;

// The lines in the face at pointSize; a paragraph mark between lines and, with
// trailingParagraph, after the last. Every character outside ASCII is a \u escape, so the
// document is 7-bit whatever the face name or text holds.
QByteArray BuildRtf(const QStringList& lines, const QString& faceName, int style, bool trailingParagraph,
                    bool symbolFont, int pointSize);

// One piece of text as RTF: control characters as \'xx, "\", "{" and "}" escaped,
// characters outside ASCII as \uN\'3f (N the UTF-16 unit as a signed 16-bit number).
QByteArray RtfEscaped(const QString& text);

} // namespace characters
