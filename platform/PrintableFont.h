#pragma once

// A face for printers and PDF files. Qt's PDF writer embeds a font (as a subset) only when
// its font database knows the font's file; a face made from bytes in memory, as display fonts
// are, reaches the paper as outlines of every glyph: larger files, slower printing, and no
// text to copy. The file is registered with the program's own font database (never with the
// system's) and the face found there is used only when it is the display font's own face,
// compared by its naming table.

#include <QRawFont>

namespace platform {

class TDisplayFont;

// The display font's face at pixelSize, as a font the PDF writer embeds; an invalid font when
// there is none (no naming table, a file Qt cannot register, or only other faces of the same
// names). weight and italic pick the face among the file's faces. Thread-safe.
QRawFont PrintableRawFont(const TDisplayFont& font, int weight, bool italic, double pixelSize);

} // namespace platform
