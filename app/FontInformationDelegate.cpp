/*
 * Paints and sizes the information tree's cells from the model's captions and values. Captions are
 * elided to one line and drawn over the style's item background. Plain values are laid out with
 * QTextLayout and wrapped at word boundaries. Link values are elided to one line in the link
 * colour. ValueRowHeight measures with the same wrapping through WrappedTextHeight, so a row is as
 * high as its wrapped value at the Value column's current width.
 */
#include "FontInformationDelegate.h"

#include "FontInformationLinks.h"
#include "FontInformationModel.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <exception>

namespace app {

namespace {

// Pixels added in sizeHint to a caption's text advance.
constexpr int kCaptionExtra = 6;

// The values hold CR LF between lines (table lists, Unicode blocks).
QString WithLineSeparators(QString text)
{
    // CR LF is replaced first so that it becomes one separator, not two; lone LF and CR follow.
    // QTextLayout breaks lines at QChar::LineSeparator.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

qreal LayOut(QTextLayout& layout, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width below 1 (a column narrower than its insets) is raised to 1 so that lines are
        // still created; y stacks each line under the one before.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

QRect Inset(const QRect& rect)
{
    return rect.adjusted(TFontInformationDelegate::kInset, TFontInformationDelegate::kInset,
                         -TFontInformationDelegate::kInset, 0);
}

} // namespace

int WrappedTextHeight(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(WithLineSeparators(text), font);
    return static_cast<int>(std::ceil(LayOut(layout, width)));
}

TFontInformationDelegate::TFontInformationDelegate(QTreeView& view, const TFontInformationModel& model)
    : QStyledItemDelegate(&view)
    , FView(view)
    , FModel(model)
{
}

void TFontInformationDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    // Without a face every cell stays blank, and the view draws its empty-panel note instead.
    if (!FModel.Face())
        return;
    painter->save();
    try {
        if (index.column() == TFontInformationModel::kNameColumn)
            PaintCaption(*painter, option, index);
        else
            PaintValue(*painter, option, index);
    } catch (const std::exception&) {
        // The row stays blank; the rest of the tree is drawn.
    }
    painter->restore();
}

void TFontInformationDelegate::PaintCaption(QPainter& painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    // The style draws the background, selection and focus with the text cleared, so the caption is
    // drawn by hand below, bold for groups.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, &painter, widget);

    QFont font = option.font;
    font.setBold(FModel.IsGroup(index));
    painter.setFont(font);
    // Selected rows take the highlighted text colour only while the tree has focus; an unfocused
    // selection keeps the window text colour.
    const bool selectedInFocus = (option.state & QStyle::State_Selected) && FView.hasFocus();
    painter.setPen(option.palette.color(selectedInFocus ? QPalette::HighlightedText : QPalette::WindowText));
    const QRect rect = Inset(option.rect);
    const QString caption = QFontMetrics(font).elidedText(FModel.CaptionOf(index), Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

void TFontInformationDelegate::PaintValue(QPainter& painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const QString value = FModel.ValueOf(index);
    if (value.isEmpty())
        return;
    painter.setFont(option.font);
    const QRect rect = Inset(option.rect);
    // Clipping to the whole cell keeps wrapped lines from spilling into the next row when the row
    // is shorter than the text.
    painter.setClipRect(option.rect);
    if (!InformationLink(value).isEmpty()) {
        painter.setPen(option.palette.color(QPalette::Link));
        const QString line = QFontMetrics(option.font).elidedText(value.trimmed(), Qt::ElideRight, rect.width());
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
        return;
    }
    painter.setPen(option.palette.color(QPalette::WindowText));
    QTextLayout layout(WithLineSeparators(value), option.font);
    LayOut(layout, rect.width());
    layout.draw(&painter, rect.topLeft());
}

QSize TFontInformationDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == TFontInformationModel::kNameColumn) {
        QFont font = option.font;
        font.setBold(FModel.IsGroup(index));
        const int width = QFontMetrics(font).horizontalAdvance(FModel.CaptionOf(index)) + kCaptionExtra;
        // Group captions take the style's default height; other caption cells get the DPI-scaled
        // minimum, while value cells size themselves through ValueRowHeight.
        const int height = FModel.IsGroup(index) ? QStyledItemDelegate::sizeHint(option, index).height()
                                                 : MinimumRowHeight();
        return {width, height};
    }
    if (FModel.IsGroup(index))
        return {0, QStyledItemDelegate::sizeHint(option, index).height()};
    return {0, ValueRowHeight(FModel.ValueOf(index))};
}

int TFontInformationDelegate::MinimumRowHeight() const
{
    // Example: 16 at 96 dpi; at 144 dpi, 16 * 144 / 96 = 24.
    return static_cast<int>(std::lround(kMinimumRowHeightAt96Dpi * FView.logicalDpiY() / 96.0));
}

int TFontInformationDelegate::ValueTextWidth(const QString& value) const
{
    return QFontMetrics(FView.font()).horizontalAdvance(value.trimmed());
}

int TFontInformationDelegate::ValueRowHeight(const QString& value) const
{
    const QFontMetrics metrics(FView.font());
    int textHeight = metrics.height();
    if (!value.isEmpty() && InformationLink(value).isEmpty()) {
        // The wrap width is the Value column minus the inset on both sides, matching the rectangle
        // PaintValue draws in. Links and empty values keep one line of the font's height.
        const int width = FView.columnWidth(TFontInformationModel::kValueColumn) - 2 * kInset;
        textHeight = WrappedTextHeight(value, FView.font(), width);
    }
    // Example: a one-line value in a font 13 pixels high gives 2 + 13 + 2 = 17, above the 16
    // minimum at 96 dpi.
    return std::max(MinimumRowHeight(), kInset + textHeight + kInset);
}

} // namespace app
