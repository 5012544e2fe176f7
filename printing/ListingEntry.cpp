/*
 * Draws one entry of a font listing. It starts with an 8-point heading of the face's name and,
 * when there is one, its file path. Below that comes Line1 in the face itself, in an 11 mm band 3
 * mm below the top, and optionally Line2 in the same kind of band at 13 mm. A band falls back to
 * the fallback text when its font can't be made or its line can't be drawn in it.
 */
#include "ListingEntry.h"

#include "ReportFace.h"
#include "ReportFaceFonts.h"
#include "ReportText.h"
#include "ReportUnits.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace printing {

namespace {

constexpr int kLine1Top = 300;   // 3 mm
constexpr int kLine2Top = 1300;  // 13 mm
constexpr int kBand = 1100;      // 11 mm
constexpr int kPoints = 18;

void DrawBand(QPainter& painter, TReportFaceFonts& fonts, const TReportFace& face, const QRect& band,
              const QString& text)
{
    const int em = PointsToUnits(kPoints);
    painter.setPen(Qt::black);
    const auto* font = fonts.Font(face, em);
    // Covers both cases: no font at 18 points, and DrawFaceLine reporting that it could not draw
    // the line.
    if (!font || !DrawFaceLine(painter, *font, band, text))
        DrawFallbackLine(painter, band, FallbackText(), em);
}

} // namespace

void DrawListingEntry(QPainter& painter, TReportFaceFonts& fonts, const TReportFace& face, const QRect& rect,
                      bool secondLine)
{
    painter.setPen(Qt::black);
    painter.setFont(ReportFont(8));
    const QFontMetricsF metrics(painter.font());
    const QString name = face.Name;
    QString line = name;
    if (!face.FontFile.isEmpty()) {
        // The path gives way in its middle; the name stays.
        const QString separator = QStringLiteral(" - ");
        // The room left after the name and separator is clamped at 0, so a name wider than the
        // rect still passes a non-negative width to elidedText.
        const double room = std::max(0.0, rect.width() - metrics.horizontalAdvance(name + separator));
        line += separator + metrics.elidedText(face.FontFile, Qt::ElideMiddle, room);
    }
    const int height = static_cast<int>(std::ceil(metrics.height()));
    DrawTextLine(painter, QRect(rect.left(), rect.top(), rect.width(), height), line, Qt::AlignLeft | Qt::AlignTop);
    DrawBand(painter, fonts, face, QRect(rect.left(), rect.top() + kLine1Top, rect.width(), kBand), face.Line1);
    if (secondLine)
        DrawBand(painter, fonts, face, QRect(rect.left(), rect.top() + kLine2Top, rect.width(), kBand), face.Line2);
}

} // namespace printing
