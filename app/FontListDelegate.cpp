#include "app/FontListDelegate.h"

#include "settings/FontListColumns.h"
#include "app/FontListIcons.h"
#include "app/FontListModel.h"
#include "app/FontListPreviewSize.h"
#include "app/FontListPreviews.h"
#include "app/FontListView.h"
#include "catalogue/FontItem.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cstdint>

namespace app {

namespace {

constexpr int kTextMargin = 4;
constexpr int kTextPoints = 8;
constexpr int kSecondLineOffset = 15;
constexpr int kPreviewColumnWidth = 200;

QRect PreviewRect(const QRect& cell)
{
    return cell.adjusted(5, 1, -3, -1);
}

// What of the face changes its preview besides its files: whether it can be displayed (the
// fallback text otherwise) and whether its metrics were measured. Whether this item holds a
// private load of its own does not: it is loaded again to be drawn.
std::uint32_t PreviewLook(const catalogue::TFontItem& face)
{
    const auto status = static_cast<std::uint32_t>(face.StatusFlags() & ~catalogue::FontStatus::PrivatelyLoaded);
    return status | static_cast<std::uint32_t>(face.MetricsSource()) << 8;
}

// The part of a kept image that the cell shows.
void DrawKeptPreview(QPainter& painter, const QRect& rect, const QImage& image)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect source(0, 0, static_cast<int>(rect.width() * ratio), static_cast<int>(rect.height() * ratio));
    painter.drawImage(rect, image, source);
}

} // namespace

TFontListDelegate::TFontListDelegate(TFontListView& view)
    : QStyledItemDelegate(&view), FView(view)
{
}

QFont TFontListDelegate::TextFont() const
{
    QFont font = QApplication::font(&FView);
    font.setPointSize(kTextPoints);
    return font;
}

void TFontListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    catalogue::TFontItem* face = FontItemOf(index);
    if (!face) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The background and focus frame as the style draws them, without the model's text.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool focused = FView.hasFocus();
    painter->setPen(option.palette.color(selected && focused ? QPalette::HighlightedText : QPalette::Text));

    QRect cell = option.rect;
    const bool firstColumn = FView.header()->visualIndex(index.column()) == 0;
    if (firstColumn)
        cell.setLeft(cell.left() + kRowImagesWidth);
    DrawCell(*painter, cell, *face, index.column());
    painter->restore();

    if (firstColumn)
        DrawRowImages(*painter, option.rect, *face);
}

void TFontListDelegate::DrawCell(QPainter& painter, const QRect& rect, catalogue::TFontItem& face, int column) const
{
    const settings::TColumnKind kind = settings::ColumnKindOf(column);
    if (kind == settings::TColumnKind::Preview) {
        DrawPreviewCell(painter, PreviewRect(rect), face);
        return;
    }
    painter.setFont(TextFont());
    const Qt::Alignment alignment = settings::ColumnRightAligned(kind) ? Qt::AlignRight : Qt::AlignLeft;
    if (kind == settings::TColumnKind::FileSize || kind == settings::TColumnKind::FileName || kind == settings::TColumnKind::Folder) {
        const bool twoLines = FView.PreviewColumnVisible() && rect.height() >= kTwoLineRowHeight;
        DrawLines(painter, rect, settings::FileColumnLines(face, kind, twoLines), alignment);
        return;
    }
    DrawLines(painter, rect, {settings::ColumnText(face, kind)}, alignment);
}

void TFontListDelegate::DrawPreviewCell(QPainter& painter, const QRect& rect, catalogue::TFontItem& face) const
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // A face made for another script shows a sample of it rather than missing glyphs.
    const QString text = face.TextOrScriptSample(FView.PreviewTextFor(face));
    const int points = FView.PreviewPoints();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    TFontListPreviewKey key{face.DisplayGeneration(), text, points, painter.pen().color().rgba(), rect.height(), ratio,
                            PreviewLook(face)};
    TFontListPreviews& previews = FontListPreviews();
    const bool keptBefore = previews.Find(key, rect.width()) != nullptr;
    // A new drawing may have to wait for a later paint: the cell stays empty until then.
    if (!keptBefore && !FView.PreviewBudget().MayDraw(face))
        return;
    FView.FaceShown(face);
    // Taking the face on screen may have found it not displayable any more.
    key.Look = PreviewLook(face);
    if (const QImage* kept = previews.Find(key, rect.width())) {
        DrawKeptPreview(painter, rect, *kept);
        return;
    }
    // Drawn a little wider than the cell: the text is cut at the image's edge as it would be
    // at the cell's, so the image serves this cell and any a little wider.
    const QSize size(TFontListPreviews::DrawWidthFor(rect.width()), rect.height());
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    const int sizeBefore = face.PreviewSize(points);
    {
        QPainter imagePainter(&image);
        imagePainter.setPen(painter.pen());
        imagePainter.setFont(painter.font());
        imagePainter.setRenderHints(painter.renderHints());
        face.DrawPreview(imagePainter, QRect(QPoint(0, 0), size), QStringLiteral("<Font not accessible>"), text,
                         points);
    }
    // The first drawing measures the face before placing the text: its image is what every
    // later drawing draws, unless the measurement changed the face's size.
    if (face.PreviewSize(points) == sizeBefore)
        key.Look = PreviewLook(face);
    previews.Store(key, image);
    DrawKeptPreview(painter, rect, image);
}

void TFontListDelegate::DrawLines(QPainter& painter, const QRect& rect, const QStringList& lines,
                                  Qt::Alignment alignment) const
{
    if (lines.isEmpty())
        return;
    const QRect inner = rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    const QFont font = painter.font();
    // Placed as single-line text drawn into area with the alignment and centred vertically.
    const auto drawLine = [&](const QRect& area, const QString& text) {
        const QStaticText& laidOut = FElidedTexts.Elided(font, text, area.width());
        const QSizeF size = laidOut.size();
        const qreal x = (alignment & Qt::AlignRight) ? area.x() + area.width() - size.width() : area.x();
        painter.drawStaticText(QPointF(x, area.y() + (area.height() - size.height()) / 2), laidOut);
    };
    if (lines.size() == 1) {
        drawLine(inner, lines.front());
        return;
    }
    // Two lines, the second 15 pixels below the first, the pair centred in the row.
    const int top = inner.top() + (inner.height() - 2 * kSecondLineOffset) / 2;
    drawLine(QRect(inner.left(), top, inner.width(), kSecondLineOffset), lines.at(0));
    drawLine(QRect(inner.left(), top + kSecondLineOffset, inner.width(), kSecondLineOffset), lines.at(1));
}

void TFontListDelegate::DrawRowImages(QPainter& painter, const QRect& rect, const catalogue::TFontItem& face)
{
    const QPixmap& type = TypeImage(TypeImageIndex(face.FontKind()));
    painter.drawPixmap(rect.left() + 4, rect.top() + (rect.height() - type.height()) / 2, type);
    const int state = StateImageIndex(face);
    if (state >= 0) {
        const QPixmap& image = StateImage(state);
        painter.drawPixmap(rect.left() + 14, rect.top() + (rect.height() - image.height()) / 2, image);
    }
    if (face.ViaShortcut()) {
        const QPixmap& overlay = StateImage(kShortcutOverlayImage);
        painter.drawPixmap(rect.left() + 2, rect.top() + (rect.height() + type.height()) / 2 - overlay.height(), overlay);
    }
}

QSize TFontListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option);
    const int height = FView.RowHeight();
    const catalogue::TFontItem* face = FontItemOf(index);
    if (!face)
        return {0, height};
    const settings::TColumnKind kind = settings::ColumnKindOf(index.column());
    int width = kPreviewColumnWidth;
    if (kind != settings::TColumnKind::Preview) {
        QStringList lines;
        if (kind == settings::TColumnKind::FileSize || kind == settings::TColumnKind::FileName || kind == settings::TColumnKind::Folder)
            lines = settings::FileColumnLines(*face, kind, FView.PreviewColumnVisible() && height >= kTwoLineRowHeight);
        else
            lines = {settings::ColumnText(*face, kind)};
        const QFontMetrics metrics(TextFont());
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        width = 2 * kTextMargin + widest;
    }
    if (FView.header()->visualIndex(index.column()) == 0)
        width += kRowImagesWidth;
    return {width, height};
}

} // namespace app
