#pragma once

// Text on a report page: the fixed texts in Arial at point sizes, and lines and paragraphs in a
// face. Rectangles and sizes are canvas units.

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace platform {
class TDisplayFont;
}

namespace printing {

// Arial (or what the system gives for it) at points, in canvas units.
QFont ReportFont(double points, bool bold = false);

// One line in the painter's font within rect, cut with an ellipsis where elide says.
void DrawTextLine(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment,
                  Qt::TextElideMode elide = Qt::ElideRight);

// One line in a face, vertically centred in rect and clipped to it. False when the face
// could not draw it.
bool DrawFaceLine(QPainter& painter, const platform::TDisplayFont& font, const QRect& rect, const QString& text);

// What a face that cannot be drawn shows in place of its text, as the font lists do.
inline const QString& FallbackText()
{
    static const QString text = QStringLiteral("<Font not accessible>");
    return text;
}

// A line of text in the fallback font of previews, vertically centred and clipped: what a
// face that cannot be drawn shows instead.
void DrawFallbackLine(QPainter& painter, const QRect& rect, const QString& text, int emUnits);

// text word-wrapped in a face from rect's top down, line by line while a whole line still
// fits above rect's bottom. Answers the height used (0 when not even one line fits).
int DrawFaceParagraph(QPainter& painter, const platform::TDisplayFont& font, const QRect& rect, const QString& text);

} // namespace printing
