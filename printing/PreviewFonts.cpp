/*
 * Draws one report page in canvas units. SetPageRect fixes the paper and the content rectangle
 * inside the margins. DrawPage draws the header and footer lines and texts around the content,
 * then lets the subclass draw the content. Shared helpers draw a title block with the face's name
 * and file, place a single character in a grid cell, and keep the character mappings of one face
 * at a time. LoadReportMappings reads a face's mappings through a report font made at a fixed em;
 * both pagination and drawing use it.
 */
#include "PreviewFonts.h"

#include "ReportPlaceholders.h"
#include "ReportText.h"
#include "ReportUnits.h"

#include "characters/FontCharacterMappings.h"
#include "platform/FontEngine.h"
#include "support/SystemUtilsUnit.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace printing {

namespace {

constexpr int kHeaderPen = 30;        // 0.30 mm
constexpr int kHeaderGap = 30;        // the header's text ends 0.30 mm above the content
constexpr int kFooterGap = 20;        // the footer's text starts 0.20 mm below it
constexpr int kTitleBand = 1000;      // 10 mm
constexpr int kTitleFileOffset = 900; // 9 mm
constexpr int kTitleHeight = 1300;    // 13 mm
constexpr int kTitleBottomRaise = 200;
constexpr int kMappingsEm = 16;       // 12 points on a 96 dpi screen, as the grid reads them

} // namespace

TPreviewFonts::TPreviewFonts(TReportFaces faces, TReportSettings settings)
    : FFaces(std::move(faces)), FSettings(std::move(settings)), FCreated(QDateTime::currentDateTime())
{
}

TPreviewFonts::~TPreviewFonts() = default;

void TPreviewFonts::SetPageRect(const QRect& paper)
{
    FPageRect = paper;
    const TReportMargins& m = FSettings.Margins;
    // The margins are millimetres turned into canvas units by Mm. The right and bottom are negated
    // so adjusted pulls those edges inwards.
    FContentRect = paper.adjusted(Mm(m.Left), Mm(m.Top), -Mm(m.Right), -Mm(m.Bottom));
}

void TPreviewFonts::DrawPage(QPainter& painter, int n, TDrawTarget target)
{
    // The previous page's fonts are released before the range check, so this happens even when
    // page n is then not drawn.
    FFonts.Release(target == TDrawTarget::Printer);
    // A page past the count known so far draws nothing, as does a content rectangle that the
    // margins have collapsed to no width or height.
    if (n < 1 || n > PageCount() || FContentRect.width() <= 0 || FContentRect.height() <= 0)
        return;
    // Each part is drawn between save and restore, so the header's 0.30 mm pen and 8-point font do
    // not carry over into the content.
    painter.save();
    painter.setPen(QPen(Qt::black, kHeaderPen));
    DrawHeaderAndFooter(painter, n, target);
    painter.restore();
    painter.save();
    DrawContent(painter, n, target);
    painter.restore();
}

void TPreviewFonts::DrawHeaderAndFooter(QPainter& painter, int n, TDrawTarget target) const
{
    TPagePlaceholders values;
    values.Title = Title();
    values.PageNumber = n;
    values.PageCount = PageCount();
    // The preview keeps the report's creation time, so redrawn pages show the same date; printing
    // stamps the current time.
    values.When = target == TDrawTarget::Preview ? FCreated : QDateTime::currentDateTime();
    const QRect& c = FContentRect;
    if (FSettings.HeaderLine)
        painter.drawLine(c.left(), c.top(), c.right(), c.top());
    if (FSettings.FooterLine)
        painter.drawLine(c.left(), c.bottom(), c.right(), c.bottom());
    painter.setFont(ReportFont(8));
    // The header band runs from the paper top to 0.30 mm above the content, and the footer from
    // 0.20 mm below it to the paper bottom. A margin smaller than its gap gives a band with no
    // height, which draw skips.
    const QRect header(c.left(), FPageRect.top(), c.width(), c.top() - kHeaderGap - FPageRect.top());
    const QRect footer(c.left(), c.bottom() + kFooterGap, c.width(), FPageRect.bottom() - c.bottom() - kFooterGap);
    const auto draw = [&](const QRect& band, const QString& text, Qt::Alignment alignment) {
        if (band.height() > 0)
            DrawTextLine(painter, band, ExpandPagePlaceholders(text, values), alignment);
    };
    draw(header, FSettings.HeaderLeft, Qt::AlignLeft | Qt::AlignBottom);
    draw(header, FSettings.HeaderRight, Qt::AlignRight | Qt::AlignBottom);
    draw(footer, FSettings.FooterLeft, Qt::AlignLeft | Qt::AlignTop);
    draw(footer, FSettings.FooterRight, Qt::AlignRight | Qt::AlignTop);
}

QRect TPreviewFonts::DrawTitleBlock(QPainter& painter, const TReportFace& face, QRect content) const
{
    // The 2 mm raise carries into the returned rectangle, so whatever is drawn below the block
    // stops 2 mm above the bottom margin.
    content.setBottom(content.bottom() - kTitleBottomRaise);
    painter.setPen(Qt::black);
    painter.setFont(ReportFont(20, true));
    DrawTextLine(painter, QRect(content.left(), content.top(), content.width(), kTitleBand), face.Name,
                 Qt::AlignHCenter | Qt::AlignVCenter);
    if (!face.FontFile.isEmpty()) {
        painter.setFont(ReportFont(7));
        QString size;
        // A negative FileSize leaves size empty, so only the path is shown.
        if (face.FileSize >= 0)
            size = QStringLiteral(" (") + support::ShortOrExactSizeText(false, 0, face.FileSize) + QLatin1Char(')');
        // The path is shortened in its middle; the size stays whole.
        const QFontMetricsF metrics(painter.font());
        // For example, content 18000 units wide with a size text 900 wide leaves 17100 units for
        // the elided path.
        const double room = std::max(0.0, content.width() - metrics.horizontalAdvance(size));
        const QString path = metrics.elidedText(face.FontFile, Qt::ElideMiddle, room);
        const int lineHeight = static_cast<int>(std::ceil(metrics.height()));
        painter.drawText(QRect(content.left(), content.top() + kTitleFileOffset, content.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, path + size);
    }
    content.setTop(content.top() + kTitleHeight);
    return content;
}

void TPreviewFonts::DrawCellCharacter(QPainter& painter, const platform::TDisplayFont* font, const QRect& cell,
                                      std::int32_t glyph, std::int32_t code, int topOffset, TDrawTarget target) const
{
    if (code <= 0 || !font)
        return;
    const platform::TTextMetrics metrics = font->TextMetrics();
    const char32_t character = static_cast<char32_t>(code);
    const QString text = QString::fromUcs4(&character, 1);
    painter.save();
    // IntersectClip keeps any clip already set and cuts a character that is wider than the cell at
    // the cell's edges.
    painter.setClipRect(cell, Qt::IntersectClip);
    // In the preview the text is centred both ways using the font's full height. On paper the
    // baseline is topOffset plus ascent below the cell top, with the offset chosen by the caller.
    if (target == TDrawTarget::Preview) {
        const double width = font->TextWidth(text);
        const double baseline = cell.top() + (cell.height() - metrics.Height) / 2.0 + metrics.Ascent;
        font->DrawText(painter, QPointF(cell.left() + (cell.width() - width) / 2.0, baseline), text);
    } else {
        const double baseline = cell.top() + topOffset + metrics.Ascent;
        bool drawn = false;
        // On paper the glyph index is tried first; with no glyph, or when DrawGlyph fails, the
        // code is drawn as text.
        if (glyph > 0) {
            const double width = font->GlyphWidth(static_cast<unsigned>(glyph));
            drawn = font->DrawGlyph(painter, QPointF(cell.left() + (cell.width() - width) / 2.0, baseline),
                                    static_cast<unsigned>(glyph));
        }
        if (!drawn) {
            const double width = font->TextWidth(text);
            font->DrawText(painter, QPointF(cell.left() + (cell.width() - width) / 2.0, baseline), text);
        }
    }
    painter.restore();
}

const characters::TFontCharacterMappings& TPreviewFonts::Mappings(int index)
{
    // Made on first use; one mappings object serves every face in turn.
    if (!FMappings)
        FMappings = std::make_unique<characters::TFontCharacterMappings>();
    // Only one face's mappings are held, so asking for faces alternately reloads them each time.
    if (FMappingsFace != index) {
        LoadReportMappings(FFaces[static_cast<std::size_t>(index)], *FMappings);
        FMappingsFace = index;
    }
    return *FMappings;
}

int MeasuringTextHeight(const platform::TDisplayFont& font)
{
    // The text's height is the font's cell: ascent and descent.
    return font.TextMetrics().Height;
}

void LoadReportMappings(const TReportFace& face, characters::TFontCharacterMappings& mappings)
{
    mappings.Clear();
    const auto font = CreateReportFont(face, kMappingsEm);
    // Only faces with nonzero GdiTypeBits are read from the font; any other face is loaded from an
    // empty cmap.
    if (face.GdiTypeBits != 0)
        mappings.LoadFromFont(face.FontKind, font.get());
    else
        mappings.LoadFromCmap(QByteArray(), false);
    // Blocks are built only when a report font could be made for the face.
    if (font)
        mappings.BuildAvailableBlocks();
}

} // namespace printing
