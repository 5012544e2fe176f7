/*
 * Builds the character-set report. Prepare starts a TCalcNumberOfPagesThread for the current
 * content rectangle. The thread's pagesFound callback appends pages to FPages under FPagesLock on
 * the worker thread. Its progress callback queues HandOver as a call on FReceiver, and HandOver
 * publishes the page count and calls OnPageCount and, at the end, OnPageCountFinal. DrawContent
 * draws the title block, then each row of the page, with a grey caption band before every row that
 * starts a block. Stop ends the worker and replaces FReceiver, so hand-overs still queued for the
 * old run are dropped with it.
 */
#include "PreviewFontsCharacterGrid.h"

#include "ReportText.h"
#include "ReportUnits.h"

#include "characters/FontCharacterMappings.h"
#include "platform/FontEngine.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace printing {

namespace {

constexpr int kRowPen = 20;           // 0.20 mm
constexpr int kBandPen = 20;
constexpr int kBandEndPen = 10;       // 0.10 mm
constexpr int kCaptionInset = 100;    // 1 mm
constexpr int kRowInset = 10;         // 0.10 mm each side
constexpr int kCharacterPoints = 16;
constexpr int kCharacterTopOffset = 100;  // 1 mm
constexpr int kLabelInsetX = 50;      // 0.5 mm
constexpr int kLabelInsetY = 20;      // 0.2 mm
const QColor kBandColour(0xE0, 0xE0, 0xE0);

// The character the label at the top right shows, or 0 for none.
std::int32_t LabelCharacter(std::int32_t code, bool symbolFace)
{
    // In a symbol face, codes 0xF000 to 0xF0FF are reduced to their low byte before the test; for
    // example 0xF041 is labelled as 0x41.
    if (symbolFace && code >= 0xF000 && code <= 0xF0FF)
        code -= 0xF000;
    // Only printable ASCII and Latin-1 from 160 to 255 get a label; control codes and anything
    // above 255 give 0, meaning no label.
    if ((code >= 32 && code <= 126) || (code >= 160 && code <= 255))
        return code;
    return 0;
}

// A code point as the grid's labels write it.
QString CodeLabel(std::int32_t code, bool hex)
{
    if (!hex)
        return QString::number(code);
    // Codes under 256 are padded to two hex digits, others to at least four. For example, 65 gives
    // 0x41 and 0x1F600 gives 0x1f600.
    return QStringLiteral("0x%1").arg(code, code < 256 ? 2 : 4, 16, QLatin1Char('0'));
}

} // namespace

TPreviewFontsCharacterGrid::TPreviewFontsCharacterGrid(TReportFaces faces, TReportSettings settings)
    : TPreviewFonts(std::move(faces), std::move(settings)), FReceiver(std::make_unique<QObject>())
{
}

TPreviewFontsCharacterGrid::~TPreviewFontsCharacterGrid()
{
    Stop();
    // Stop has already ended the worker. Resetting the receiver means no hand-over queued to it
    // can run once this object is gone.
    FReceiver.reset();
}

void TPreviewFontsCharacterGrid::Stop()
{
    if (!FThread)
        return;
    // Terminate then wait, so run() has returned before the thread object, and callbacks capturing
    // this, are destroyed.
    FThread->Terminate();
    FThread->wait();
    FThread.reset();
    // Hand-overs still queued belong to the stopped run.
    FReceiver = std::make_unique<QObject>();
}

bool TPreviewFontsCharacterGrid::PaginationRunning() const
{
    return FThread && FThread->isRunning();
}

void TPreviewFontsCharacterGrid::Prepare()
{
    // The old run is stopped before FPages is cleared, so its pagesFound cannot append stale pages
    // to the new list.
    Stop();
    {
        const std::lock_guard lock(FPagesLock);
        FPages.clear();
    }
    FHandedCount.store(0);
    SetPageCountFinal(false);
    // The thread paginates with this column count and DrawRow lays out cells with it, so both must
    // come from the same content width.
    FColumns = CharacterColumns(ContentRect().width());
    FThread = std::make_unique<TCalcNumberOfPagesThread>(
        Faces(), FColumns, ContentRect().height(),
        [this](std::vector<TPageCharacterGrid> pages) { PagesFound(std::move(pages)); },
        [this, receiver = FReceiver.get()](bool completed) {
            QMetaObject::invokeMethod(receiver, [this, completed] { HandOver(completed); }, Qt::QueuedConnection);
        });
    FThread->start();
}

void TPreviewFontsCharacterGrid::PagesFound(std::vector<TPageCharacterGrid> pages)
{
    const std::lock_guard lock(FPagesLock);
    FPages.insert(FPages.end(), pages.begin(), pages.end());
}

void TPreviewFontsCharacterGrid::HandOver(bool completed)
{
    {
        const std::lock_guard lock(FPagesLock);
        // Read under the lock while the worker may still be appending. Pages found after this
        // hand-over stay unannounced until the next one.
        FHandedCount.store(static_cast<int>(FPages.size()));
    }
    if (OnPageCount)
        OnPageCount(PageCount());
    if (completed) {
        SetPageCountFinal(true);
        if (OnPageCountFinal)
            OnPageCountFinal();
    }
}

TPageCharacterGrid TPreviewFontsCharacterGrid::Page(int n) const
{
    const std::lock_guard lock(FPagesLock);
    // A copy is returned, so the lock is released before drawing. at() throws for n beyond the
    // pages found so far.
    return FPages.at(static_cast<std::size_t>(n - 1));
}

void TPreviewFontsCharacterGrid::DrawContent(QPainter& painter, int n, TDrawTarget target)
{
    const TPageCharacterGrid page = Page(n);
    const TReportFace& face = Faces()[static_cast<std::size_t>(page.Face)];
    const QRect content = DrawTitleBlock(painter, face, ContentRect());
    const characters::TFontCharacterMappings& mappings = Mappings(page.Face);
    int top = content.top();
    // When the face's font can't be made at 16 points, the page shows only the fallback line under
    // the title block.
    if (!Fonts().Font(face, PointsToUnits(kCharacterPoints))) {
        DrawFallbackLine(painter, QRect(content.left(), top, content.width(), kCharacterRowHeight), FallbackText(),
                         PointsToUnits(kCharacterPoints));
        return;
    }
    for (std::int32_t row = page.Rows.FirstRow; row <= page.Rows.LastRow; ++row) {
        // Where a row starts a block, its caption band comes first and top advances past it, using
        // the same IsBlockFirstRow test as the pagination.
        if (mappings.IsBlockFirstRow(FColumns, row)) {
            DrawCaptionBand(painter, QRect(content.left(), top, content.width(), kBlockCaptionHeight),
                            mappings.BlockCaption(FColumns, row));
            top += kBlockCaptionHeight;
        }
        DrawRow(painter, page.Face, row, QRect(content.left(), top, content.width(), kCharacterRowHeight), target);
        top += kCharacterRowHeight;
    }
}

void TPreviewFontsCharacterGrid::DrawCaptionBand(QPainter& painter, const QRect& band, const QString& caption) const
{
    // The fill is outlined with a cosmetic pen in the band colour. Black 0.20 mm lines mark the
    // top and bottom, and 0.10 mm lines are inset by their own width at each end.
    painter.fillRect(band, kBandColour);
    painter.setPen(QPen(kBandColour, 0));
    painter.drawRect(band);
    painter.setPen(QPen(Qt::black, kBandPen));
    painter.drawLine(band.left(), band.top(), band.right(), band.top());
    painter.drawLine(band.left(), band.bottom(), band.right(), band.bottom());
    painter.setPen(QPen(Qt::black, kBandEndPen));
    painter.drawLine(band.left() + kBandEndPen, band.top(), band.left() + kBandEndPen, band.bottom());
    painter.drawLine(band.right() - kBandEndPen, band.top(), band.right() - kBandEndPen, band.bottom());
    painter.setFont(ReportFont(9));
    DrawTextLine(painter, band.adjusted(kCaptionInset, 0, -kCaptionInset, 0), caption, Qt::AlignLeft | Qt::AlignVCenter);
}

void TPreviewFontsCharacterGrid::DrawRow(QPainter& painter, int faceIndex, std::int32_t row, const QRect& rowRect,
                                         TDrawTarget target)
{
    const TReportFace& face = Faces()[static_cast<std::size_t>(faceIndex)];
    const characters::TFontCharacterMappings& mappings = Mappings(faceIndex);
    const platform::TDisplayFont* font = Fonts().Font(face, PointsToUnits(kCharacterPoints));
    // The measuring text is placed 45% of the spare row height below a 1 mm offset. For example, a
    // row 1000 high with text 600 high gives 100 + lround(0.45 × 400) = 280.
    const int offset = font ? kCharacterTopOffset
                                  + static_cast<int>(std::lround(0.45 * (kCharacterRowHeight - MeasuringTextHeight(*font))))
                            : 0;
    const int left = rowRect.left() + kRowInset;
    const int width = rowRect.width() - 2 * kRowInset;
    const QFont labelFont = ReportFont(6);
    painter.setPen(QPen(Qt::black, kRowPen));
    painter.drawLine(left, rowRect.top(), left + width, rowRect.top());
    painter.drawLine(left, rowRect.bottom(), left + width, rowRect.bottom());
    for (int column = 0; column < FColumns; ++column) {
        // Edges are rounded from exact fractions, so cell widths differ by at most one unit and
        // the last cell ends at left + width. For example, 1000 across 3 columns gives edges 0,
        // 333, 667, 1000.
        const int x0 = left + static_cast<int>(std::lround(double(column) * width / FColumns));
        const int x1 = left + static_cast<int>(std::lround(double(column + 1) * width / FColumns));
        const QRect cell(x0, rowRect.top(), x1 - x0, rowRect.height());
        painter.setPen(QPen(Qt::black, kRowPen));
        painter.drawLine(x0, cell.top(), x0, cell.bottom());
        // Each cell draws its own left edge; only the last also draws the right one.
        if (column == FColumns - 1)
            painter.drawLine(x1, cell.top(), x1, cell.bottom());
        const characters::TCellCharacter character = mappings.CellCharacter(FColumns, column, row);
        // Empty cells keep their grid lines but get no character and no labels.
        if (character.Empty())
            continue;
        DrawCellCharacter(painter, font, cell, character.GlyphIndex, character.Code, offset, target);
        painter.setFont(labelFont);
        painter.setPen(Qt::black);
        const QRect labels = cell.adjusted(kLabelInsetX, kLabelInsetY, -kLabelInsetX, 0);
        // The code label goes top left and the character label top right, in the same inset
        // rectangle.
        if (Settings().ShowCharacterCodePoint && character.Code >= 0)
            painter.drawText(labels, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             CodeLabel(character.Code, Settings().HexLabels));
        if (Settings().ShowASCIICharacter) {
            if (const std::int32_t shown = LabelCharacter(character.Code, mappings.SymbolFace()))
                painter.drawText(labels, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, QString(QChar(shown)));
        }
    }
}

} // namespace printing
