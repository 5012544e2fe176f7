/*
 * Draws report texts: fixed Arial texts, elided single lines, a face's line centred vertically, a
 * fallback line and a word-wrapped paragraph in a face. TClip saves the painter and narrows its
 * clip to the rect, then restores it at scope exit. This keeps each face's drawing inside its rect
 * and gives the painter back its font and clip as they were.
 */
#include "ReportText.h"

#include "ReportUnits.h"

#include "catalogue/DisplaySettings.h"
#include "platform/FontEngine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace printing {

namespace {

class TClip {
public:
    TClip(QPainter& painter, const QRect& rect) : FPainter(painter)
    {
        FPainter.save();
        FPainter.setClipRect(rect, Qt::IntersectClip);
    }
    ~TClip() { FPainter.restore(); }
    TClip(const TClip&) = delete;
    TClip& operator=(const TClip&) = delete;

private:
    QPainter& FPainter;
};

} // namespace

QFont ReportFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    // Pixel size in canvas units, at least 1: 10 pt gives lround(10 * 2540 / 72) = 353 units.
    font.setPixelSize(std::max(1, PointsToUnits(points)));
    font.setBold(bold);
    return font;
}

void DrawTextLine(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment,
                  Qt::TextElideMode elide)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    const QFontMetricsF metrics(painter.font());
    const QString shown = metrics.elidedText(text, elide, rect.width());
    painter.drawText(rect, static_cast<int>(alignment | Qt::TextSingleLine), shown);
}

bool DrawFaceLine(QPainter& painter, const platform::TDisplayFont& font, const QRect& rect, const QString& text)
{
    const platform::TTextMetrics metrics = font.TextMetrics();
    // Centres the face's height in rect and then adds the ascent: top 0, height 1000, font height
    // 600 and ascent 480 give a baseline at 200 + 480 = 680.
    const double baseline = rect.top() + (rect.height() - metrics.Height) / 2.0 + metrics.Ascent;
    const TClip clip(painter, rect);
    return font.DrawText(painter, QPointF(rect.left(), baseline), text);
}

void DrawFallbackLine(QPainter& painter, const QRect& rect, const QString& text, int emUnits)
{
    QFont fallback(catalogue::PreviewFallbackFontName());
    // The fallback font is 70% of the em: an em of 1000 gives 700 pixels, and never less than 1.
    fallback.setPixelSize(std::max(1, static_cast<int>(std::lround(emUnits * 0.7))));
    const TClip clip(painter, rect);
    painter.setFont(fallback);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

int DrawFaceParagraph(QPainter& painter, const platform::TDisplayFont& font, const QRect& rect, const QString& text)
{
    const platform::TTextMetrics metrics = font.TextMetrics();
    const int lineHeight = std::max(1, metrics.Height);
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const TClip clip(painter, rect);
    int y = rect.top();
    QString line;
    // A line is drawn only while a whole line still fits: y + lineHeight may reach rect.bottom() +
    // 1, the rect's exclusive bottom, but not pass it.
    const auto flush = [&]() -> bool {
        if (y + lineHeight > rect.bottom() + 1)
            return false;
        font.DrawText(painter, QPointF(rect.left(), y + metrics.Ascent), line);
        y += lineHeight;
        line.clear();
        return true;
    };
    for (const QString& word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // Words are never split: a single word wider than the rect goes on a line of its own and
        // is clipped.
        if (!line.isEmpty() && font.TextWidth(longer) > rect.width()) {
            if (!flush())
                return y - rect.top();
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        flush();
    return y - rect.top();
}

} // namespace printing
