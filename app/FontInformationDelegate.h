#pragma once

// Draws and measures the cells of the information panel: captions on one line (groups bold),
// values wrapped at word boundaries with the row as high as its value, links on one line in
// the link colour.

#include <QStyledItemDelegate>

class QTreeView;

namespace app {

class TFontInformationModel;

class TFontInformationDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kInset = 2;
    static constexpr int kMinimumRowHeightAt96Dpi = 16;

    TFontInformationDelegate(QTreeView& view, const TFontInformationModel& model);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The width a value's text takes on one line in the tree's font.
    int ValueTextWidth(const QString& value) const;
    // The height of a value row at the Value column's current width.
    int ValueRowHeight(const QString& value) const;

private:
    void PaintCaption(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void PaintValue(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    int MinimumRowHeight() const;

    QTreeView& FView;
    const TFontInformationModel& FModel;
};

// Lays text out in width, breaking at word boundaries (anywhere inside a word longer than the
// width) and at its line breaks; answers the height it takes.
int WrappedTextHeight(const QString& text, const QFont& font, int width);

} // namespace app
