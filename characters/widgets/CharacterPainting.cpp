/*
 * Draws characters and caption bands for the character grid and formats the small cell labels.
 * DrawCharacter paints into an offscreen image first and only then copies it to the painter, so
 * each call replaces the whole rectangle with the background colour. The font comes from
 * TCharacterFonts at a point size that is either given or derived from the rectangle's height.
 * DrawCaptionBand saves and restores the painter, so the caller's pen and font are unchanged
 * afterwards. The label helpers decide the text of a code's label and whether its character sits
 * at the top.
 */
#include "CharacterPainting.h"

#include "CharacterFonts.h"

#include "support/FontHelper.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace characters {

namespace {

constexpr double kDefaultSizeShare = 0.4;
constexpr double kVerticalPlace = 0.45;
constexpr int kCaptionPoints = 8;
constexpr int kCaptionIndent = 4;

bool InRange(std::int32_t code, std::int32_t first, std::int32_t last)
{
    return code >= first && code <= last;
}

void DrawLine(QPainter& painter, const QRect& band, int y, const QColor& colour)
{
    painter.setPen(colour);
    painter.drawLine(band.left(), y, band.right(), y);
}

} // namespace

// With a zero-sized rectangle nothing is painted at all, not even the background.
void DrawCharacter(QPainter& painter, const QRect& rect, TCharacterFonts& fonts, const TCharacterDrawing& drawing)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(drawing.Background);
    // When Points is 0, the size is 40 % of the rectangle's height, rounded. For example, a height
    // of 50 gives 20 points.
    const int points = drawing.Points > 0 ? drawing.Points
                                          : static_cast<int>(std::lround(kDefaultSizeShare * rect.height()));
    const platform::TDisplayFont* font = fonts.At(points);
    // Without a font or a code above 0 only the background is drawn, so code point 0 always shows
    // an empty cell.
    if (font && drawing.Code > 0) {
        QPainter canvas(&image);
        QRect area(QPoint(0, 0), rect.size());
        // The offsets move the area's left and top edges inward and keep its right and bottom
        // edges. The clip and the centring both use this smaller area.
        area.setLeft(drawing.LeftOffset);
        area.setTop(drawing.TopOffset);
        canvas.setClipRect(area);
        canvas.setPen(drawing.Text);
        const platform::TTextMetrics metrics = font->TextMetrics();
        const double centre = area.left() + area.width() / 2.0;
        // The text box sits 45 % of the free height down. For example, an area 50 high with a font
        // 20 high gives lround(13.5) = 14 pixels below the area's top. The baseline is then that
        // top plus the ascent.
        const long top = area.top() + std::lround(kVerticalPlace * (area.height() - metrics.Height));
        const double baseLine = static_cast<double>(top + metrics.Ascent);
        // A glyph index takes precedence over the code. Without one, a code above 0xFFFF draws
        // nothing, because only a single UTF-16 unit is built.
        if (drawing.GlyphIndex >= 0) {
            const auto glyph = static_cast<unsigned>(drawing.GlyphIndex);
            font->DrawGlyph(canvas, QPointF(centre - font->GlyphWidth(glyph) / 2.0, baseLine), glyph);
        } else if (drawing.Code <= 0xFFFF) {
            const QString text(QChar(static_cast<char16_t>(drawing.Code)));
            font->DrawText(canvas, QPointF(centre - font->TextWidth(text) / 2.0, baseLine), text);
        }
    }
    painter.drawImage(rect.topLeft(), image);
}

void DrawCaptionBand(QPainter& painter, const QRect& band, const QString& caption, TCaptionStyle style, bool atTopEdge)
{
    painter.save();
    const QPalette palette = QGuiApplication::palette();
    switch (style) {
    case TCaptionStyle::Brushed:
        painter.fillRect(band, QColor(0xDF, 0xDF, 0xDF));
        if (!atTopEdge)
            DrawLine(painter, band, band.top(), Qt::white);
        DrawLine(painter, band, band.bottom(), QColor(0x7F, 0x7F, 0x7F));
        break;
    case TCaptionStyle::VisualStyles:
        painter.fillRect(band, QColor(0xEB, 0xEA, 0xDB));
        if (!atTopEdge)
            DrawLine(painter, band, band.top(), palette.color(QPalette::Base));
        DrawLine(painter, band, band.bottom() - 2, QColor(0xE0, 0xDE, 0xCF));
        DrawLine(painter, band, band.bottom() - 1, QColor(0xD5, 0xD2, 0xC3));
        DrawLine(painter, band, band.bottom(), QColor(0xCB, 0xC7, 0xB8));
        break;
    case TCaptionStyle::Plain:
        painter.fillRect(band, palette.color(QPalette::Button));
        break;
    }
    QFont font(LabelFontName());
    font.setPointSize(kCaptionPoints);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::ButtonText));
    const QRect text = band.adjusted(kCaptionIndent, 0, -kCaptionIndent, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(font).elidedText(caption, Qt::ElideRight, text.width()));
    painter.restore();
}

QString LabelFontName()
{
    static const QString name = support::TFontHelper::SmallTextFontName();
    return name;
}

QString CodeLabel(std::int32_t code, bool hex)
{
    if (!hex)
        return QString::number(code);
    // The hex width is 2 digits below 256 and 4 digits otherwise. For example, 65 gives "0x41" and
    // 0x20AC gives "0x20ac". Codes above 0xFFFF keep all their digits, because the width is only a
    // minimum.
    return QStringLiteral("0x%1").arg(code, code < 256 ? 2 : 4, 16, QLatin1Char('0'));
}

bool IsLabelCharacter(std::int32_t code)
{
    // Printable ASCII and the upper half of Latin-1 have label characters. Control codes and
    // 127–159 do not.
    return InRange(code, 32, 126) || InRange(code, 160, 255);
}

bool LabelCharacterAtTop(std::int32_t code)
{
    if (InRange(code, '0', '9') || InRange(code, 'A', 'Z') || InRange(code, 'a', 'z') || InRange(code, 0xE0, 0xFF))
        return true;
    static constexpr char16_t kFirstSet[] = u" !#$%+,-.:;<=>?@^_~"
                                            u"\u00A0\u00A1\u00A2\u00A3\u00A4\u00A7\u00A8\u00A9\u00AA\u00AB\u00AC\u00AD"
                                            u"\u00AE\u00B1\u00B5\u00B6\u00B7\u00B8\u00B9\u00BA\u00BB\u00BC\u00BD\u00BE"
                                            u"\u00BF\u00C6\u00C7\u00D0\u00D7\u00D8\u00DE\u00DF";
    // The loop also visits the array's terminating zero. The c != 0 test keeps that zero from
    // matching code 0.
    for (const char16_t c : kFirstSet)
        if (c != 0 && c == code)
            return true;
    return false;
}

} // namespace characters
