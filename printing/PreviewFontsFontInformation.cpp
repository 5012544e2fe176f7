/*
 * Draws one information page per face: the title block and a rule, then a label and value table,
 * then a boxed table of the printable ASCII codes at 15 points, then the face's sample line and
 * paragraph at each size in kSizes. DrawContent walks down the content rectangle. Each section
 * helper returns the height it used, and the next section starts that far lower, plus a fixed gap.
 * Rows that do not fit are dropped rather than spilled, and the size samples are drawn only if
 * some height is left.
 */
#include "PreviewFontsFontInformation.h"

#include "ReportText.h"
#include "ReportUnits.h"

#include "characters/FontCharacterMappings.h"
#include "platform/FontEngine.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <utility>
#include <vector>

namespace printing {

namespace {

constexpr int kRuleWidth = 30;          // 0.30 mm
constexpr int kLabelWidth = 3500;       // 35 mm
constexpr int kLabelGap = 400;          // 4 mm
constexpr int kTableGap = 250;          // 2.5 mm
constexpr int kCaptionGap = 30;         // 0.30 mm
constexpr int kGridPen = 15;            // 0.15 mm
constexpr int kTablePoints = 15;
constexpr int kSizesGap = 400;          // 4 mm
constexpr int kColumnGap = 500;         // 5 mm
constexpr int kSizeMargin = 400;        // 4 mm for the size number
constexpr int kEntryGap = 150;          // 1.5 mm
// Eleven point sizes, smallest first; DrawSizes gives each size one entry in each column while it
// fits.
constexpr int kSizes[] = {6, 8, 10, 12, 14, 18, 24, 30, 36, 48, 72};

// Groups digits the way the default locale does, so a large glyph count reads with that locale's
// thousands separator.
QString Number(qint64 value)
{
    return QLocale().toString(value);
}

// Every face gets the four name rows; faces of the OpenType family kind get eleven more, fifteen
// in all. A row is added even when its value is empty.
std::vector<std::pair<QString, QString>> InformationRows(const TReportFace& face, std::int32_t characters)
{
    std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("Font Name"), face.Name},
        {QStringLiteral("Font Family Name"), face.FamilyName},
        {QStringLiteral("Font Style"), face.StyleText},
        {QStringLiteral("Font Type"), face.TypeText},
    };
    if (face.OpenTypeFamilyKind()) {
        rows.insert(rows.end(), {
            {QStringLiteral("Revision Version"), face.RevisionText},
            {QStringLiteral("Version"), face.VersionName},
            {QStringLiteral("Glyphs"), Number(face.GlyphCount)},
            {QStringLiteral("Characters"), Number(characters)},
            {QStringLiteral("Units per Em"), Number(face.UnitsPerEm)},
            {QStringLiteral("Embedding"), face.EmbeddingText},
            {QStringLiteral("Copyright"), face.Copyright},
            {QStringLiteral("Trademark"), face.Trademark},
            {QStringLiteral("Vendor"), face.Vendor},
            {QStringLiteral("Vendor Identification"), face.VendorID},
            {QStringLiteral("Designer"), face.Designer},
        });
    }
    return rows;
}

} // namespace

// Page n counts from 1 and shows face n - 1, which is why the page count equals the face count.
// The 200 taken off the bottom and the 200 added below the rule leave space at the page foot and
// under the rule.
void TPreviewFontsFontInformation::DrawContent(QPainter& painter, int n, TDrawTarget target)
{
    const int index = n - 1;
    const TReportFace& face = Faces()[static_cast<std::size_t>(index)];
    QRect content = DrawTitleBlock(painter, face, ContentRect());
    content.setBottom(content.bottom() - 200);
    painter.setPen(QPen(Qt::black, kRuleWidth));
    painter.drawLine(content.left(), content.top(), content.right(), content.top());
    content.setTop(content.top() + 200);

    // Each helper returns the height it drew, which moves the top down before the next section. If
    // the rows or the table reach past the bottom, the height left drops to 0 or below and the
    // size samples are skipped.
    content.setTop(content.top() + DrawInformationRows(painter, index, content));
    content.setTop(content.top() + kTableGap);
    content.setTop(content.top() + DrawAsciiTable(painter, index, content, target));
    content.setTop(content.top() + kSizesGap);
    if (content.height() > 0)
        DrawSizes(painter, face, content);
}

int TPreviewFontsFontInformation::DrawInformationRows(QPainter& painter, int faceIndex, const QRect& content)
{
    const TReportFace& face = Faces()[static_cast<std::size_t>(faceIndex)];
    // OpenType family faces count the characters their mappings hold, from GridSize with one
    // column. Other faces keep the catalogue count, which InformationRows does not show for them.
    std::int32_t characters = face.CharacterCount;
    if (face.OpenTypeFamilyKind())
        characters = Mappings(faceIndex).GridSize(1).Characters;
    painter.setPen(Qt::black);
    painter.setFont(ReportFont(11));
    const int valueLeft = content.left() + kLabelWidth + kLabelGap;
    // Values start after the label column and the gap. The width is kept at least 1 so that a
    // narrow page still gives a valid rectangle to measure in.
    const int valueWidth = std::max(1, content.right() - valueLeft);
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    int y = content.top();
    for (const auto& [label, value] : InformationRows(face, characters)) {
        // Measuring in a rectangle 100000 high lets word wrap find each text's full height, and
        // the row takes the taller of label and value.
        const QRect labelRect = painter.boundingRect(QRect(content.left(), y, kLabelWidth, 100000), flags, label);
        const QRect valueRect = painter.boundingRect(QRect(valueLeft, y, valueWidth, 100000), flags, value);
        const int height = std::max(labelRect.height(), valueRect.height());
        // The first row that would cross the bottom ends the table, so later rows are dropped,
        // never drawn in part.
        if (y + height > content.bottom())
            break;
        painter.drawText(QRect(content.left(), y, kLabelWidth, height), flags, label);
        painter.drawText(QRect(valueLeft, y, valueWidth, height), flags, value);
        y += height;
    }
    // Height of the rows drawn, or 0 when none fit.
    return y - content.top();
}

int TPreviewFontsFontInformation::DrawAsciiTable(QPainter& painter, int faceIndex, const QRect& content,
                                                 TDrawTarget target)
{
    const TReportFace& face = Faces()[static_cast<std::size_t>(faceIndex)];
    // Cell width and height scale with the 15-point table size and are converted to canvas units
    // by PointsToUnits.
    const int cellWidth = PointsToUnits(std::lround(kTablePoints * 1.65));
    const int cellHeight = PointsToUnits(std::lround(kTablePoints * 1.8));
    // As many whole cells as fit across, and at least one.
    const int columns = std::max(1, content.width() / cellWidth);
    // The 95 printable codes from 32 to 0x7E need ceil(95 / columns) rows, which 94 / columns + 1
    // gives. For example, 10 columns give 10 rows, 100 cells for codes 32 to 131; 5 columns give
    // 19 rows, exactly 95 cells.
    const int rows = 94 / columns + 1;
    const int tableWidth = columns * cellWidth;

    painter.setPen(Qt::black);
    painter.setFont(ReportFont(8));
    const QFontMetricsF captionMetrics(painter.font());
    const int captionHeight = static_cast<int>(std::ceil(captionMetrics.height()));
    painter.drawText(QRect(content.left(), content.top(), tableWidth, captionHeight),
                     Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                     QStringLiteral("ASCII Character Set (font size %1)").arg(kTablePoints));
    const int top = content.top() + captionHeight + kCaptionGap;

    // Fonts().Font may give no font for this face. Then the grid is still drawn, the text offset
    // is 0, and a fallback line is written across the first row.
    const platform::TDisplayFont* font = Fonts().Font(face, PointsToUnits(kTablePoints));
    const characters::TFontCharacterMappings& mappings = Mappings(faceIndex);
    // Characters are lowered by a share of the cell height left over after the measured text
    // height, so they sit near the middle of each cell.
    const int offset = font ? static_cast<int>(std::lround(0.45 * (cellHeight - MeasuringTextHeight(*font)))) : 0;
    painter.setPen(QPen(Qt::black, kGridPen));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QRect cell(content.left() + c * cellWidth, top + r * cellHeight, cellWidth, cellHeight);
            painter.drawRect(cell);
            // Codes run row by row from 32. Cells past 0x7E in the last row stay as empty boxes.
            const int code = 32 + c + r * columns;
            if (code > 0x7E)
                continue;
            const std::int32_t glyph = mappings.LookUp(code).GlyphIndex;
            // A lookup giving glyph index 0 or below is passed on as -1, together with the code,
            // for DrawCellCharacter to handle.
            DrawCellCharacter(painter, font, cell, glyph > 0 ? glyph : -1, code, offset, target);
        }
    }
    if (!font) {
        // The face cannot be drawn: say so where its characters would be.
        DrawFallbackLine(painter, QRect(content.left(), top, tableWidth, cellHeight).adjusted(100, 0, 0, 0),
                         FallbackText(), PointsToUnits(kTablePoints));
    }
    // Height of caption, gap and all rows, whether or not they fit above the content's bottom.
    return top + rows * cellHeight - content.top();
}

void TPreviewFontsFontInformation::DrawSizes(QPainter& painter, const TReportFace& face, const QRect& content)
{
    // Two columns with kColumnGap between them; for content 18000 wide, each column is (18000 -
    // 500) / 2 = 8750. The left column shows Line1 once per size, and the right column shows
    // Paragraph once per size.
    const int columnWidth = (content.width() - kColumnGap) / 2;
    const QRect left(content.left(), content.top(), columnWidth, content.height());
    // QRect's right() is left + width - 1, so starting here puts the right column's last unit on
    // the content's last unit.
    const QRect right(content.right() - columnWidth + 1, content.top(), columnWidth, content.height());
    const QFont labelFont = ReportFont(6);
    // Sizes below 10 are right-aligned in a box two digits wide, so a single digit lines up under
    // the second digit of the larger sizes. Sizes from 10 up are left-aligned in the kSizeMargin
    // box.
    const int twoDigits = static_cast<int>(std::ceil(QFontMetricsF(labelFont).horizontalAdvance(QStringLiteral("00"))));

    const auto drawSize = [&](const QRect& entry, int size) {
        painter.setFont(labelFont);
        painter.setPen(Qt::black);
        const Qt::Alignment alignment = size < 10 ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(QRect(entry.left(), entry.top(), size < 10 ? twoDigits : kSizeMargin, entry.height()),
                         static_cast<int>(alignment | Qt::AlignVCenter | Qt::TextSingleLine), QString::number(size));
    };
    int leftY = left.top();
    int rightY = right.top();
    for (int size : kSizes) {
        const int em = PointsToUnits(size);
        const platform::TDisplayFont* font = Fonts().Font(face, em);
        // Without a font, the line height falls back to 1.2 em so that the fallback text still
        // gets a slot.
        const int lineHeight = font ? font->TextMetrics().Height : static_cast<int>(em * 1.2);
        // Each column is filled on its own. An entry that does not fit is skipped without ending
        // the loop, so the other column can still take that size.
        if (leftY + lineHeight <= left.bottom()) {
            const QRect entry(left.left(), leftY, left.width(), lineHeight);
            drawSize(entry, size);
            const QRect text = entry.adjusted(kSizeMargin, 0, 0, 0);
            // The fallback line is drawn when there is no font or when DrawFaceLine reports
            // failure.
            if (!font || !DrawFaceLine(painter, *font, text, face.Line1))
                DrawFallbackLine(painter, text, FallbackText(), em);
            leftY += lineHeight + kEntryGap;
        }
        if (rightY + lineHeight <= right.bottom()) {
            // The paragraph may use all the height down to the column bottom, and the height it
            // returns sets where the next size starts.
            const QRect area(right.left() + kSizeMargin, rightY, right.width() - kSizeMargin, right.bottom() - rightY);
            int used = 0;
            if (font) {
                painter.setPen(Qt::black);
                used = DrawFaceParagraph(painter, *font, area, face.Paragraph);
            } else {
                used = std::min(lineHeight, area.height());
                DrawFallbackLine(painter, QRect(area.left(), area.top(), area.width(), used), FallbackText(), em);
            }
            // The size label is drawn only beside a paragraph that used some height, and it is
            // given that same height.
            if (used > 0) {
                drawSize(QRect(right.left(), rightY, kSizeMargin, used), size);
                rightY += used + kEntryGap;
            }
        }
    }
}

} // namespace printing
