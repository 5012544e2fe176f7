#pragma once

// Paints one cell of the character grid: background by state, the character centred under
// the label band, and the code point and ANSI character labels of large cells.

#include <QStyledItemDelegate>

namespace characters {

struct TCharacterGridState;

class TCharacterCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    TCharacterCellDelegate(TCharacterGridState& state, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void DrawLabels(QPainter& painter, const QRect& cell, std::int32_t code, bool selectedFocused) const;

    TCharacterGridState& FState;
};

} // namespace characters
