#pragma once

// Drawing a character into a rectangle (grid cells, the zoom pane, the image copy), the
// caption band above a block's first row, and the small labels of cells.

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>

class QPainter;

namespace characters {

class TCharacterFonts;

struct TCharacterDrawing {
    std::int32_t GlyphIndex = -1;
    std::int32_t Code = -1;
    int Points = 0;  // 0: 40 % of the rectangle's height
    QColor Text;
    QColor Background;
    int LeftOffset = 0;
    int TopOffset = 0;
};

// Fills rect with the background and draws the character centred: by glyph index when it
// has one, else as a character of the Basic Multilingual Plane. Clipped to rect.
void DrawCharacter(QPainter& painter, const QRect& rect, TCharacterFonts& fonts, const TCharacterDrawing& drawing);

enum class TCaptionStyle { Brushed, VisualStyles, Plain };

// The 17-pixel band with the block caption; atTopEdge leaves out its light top line.
void DrawCaptionBand(QPainter& painter, const QRect& band, const QString& caption, TCaptionStyle style, bool atTopEdge);

// The small interface font of labels and captions ("Tahoma" when installed).
QString LabelFontName();

// A code point as the labels show it: decimal, or "0x%.2x"/"0x%.4x" when hex is asked for.
QString CodeLabel(std::int32_t code, bool hex);
// Whether a code's label character sits at the top (the first set) or one pixel lower.
bool LabelCharacterAtTop(std::int32_t code);
bool IsLabelCharacter(std::int32_t code);

} // namespace characters
