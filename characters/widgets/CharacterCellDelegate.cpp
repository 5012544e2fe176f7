#include "CharacterCellDelegate.h"

#include "CharacterCellSizes.h"
#include "CharacterFonts.h"
#include "CharacterGridModel.h"
#include "CharacterGridState.h"

#include "characters/CharacterStatusText.h"
#include "characters/FontCharacterMappings.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

namespace characters {

namespace {

constexpr double kCellToPoints = 2.1;
constexpr int kLabelPoints = 7;
constexpr int kLabelIndent = 2;
const QColor kEmptyCell(0xF3, 0xF1, 0xEC);
const QColor kLabel(0x80, 0x80, 0x80);
const QColor kSelectedLabel(0xC0, 0xC0, 0xC0);

} // namespace

TCharacterCellDelegate::TCharacterCellDelegate(TCharacterGridState& state, QObject* parent)
    : QStyledItemDelegate(parent)
    , FState(state)
{
}

void TCharacterCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (FState.FontChanging || !FState.Mappings || !FState.Fonts)
        return;
    const QPalette& palette = option.palette;
    QRect cell = option.rect;
    if (!FState.HasFace) {
        painter->fillRect(cell, kEmptyCell);
        return;
    }
    const auto* grid = qobject_cast<const TCharacterGridModel*>(index.model());
    if (grid && FState.Mappings->IsBlockFirstRow(grid->Columns(), index.row()))
        cell.setTop(cell.top() + kCaptionBandHeight);
    const std::int32_t glyph = index.data(TCharacterGridModel::GlyphRole).toInt();
    const std::int32_t code = index.data(TCharacterGridModel::CodeRole).toInt();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool focused = (option.state & QStyle::State_HasFocus) != 0 || (option.state & QStyle::State_Active &&
                                                                           option.widget && option.widget->hasFocus());
    TCharacterDrawing drawing;
    drawing.GlyphIndex = glyph;
    drawing.Code = code;
    if (glyph < 0 && code < 0)
        drawing.Background = selected ? palette.color(QPalette::Dark) : kEmptyCell;
    else if (selected)
        drawing.Background = palette.color(focused ? QPalette::Highlight : QPalette::Button);
    else
        drawing.Background = palette.color(QPalette::Base);
    drawing.Text = selected && focused ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
    drawing.Points = FState.Fonts->PreviewSize(static_cast<int>(std::lround(FState.CellSize / kCellToPoints)));
    drawing.TopOffset = FState.LabelBand;
    DrawCharacter(*painter, cell, *FState.Fonts, drawing);
    if (code > 0 && FState.CellSize > kLabelledCellSize)
        DrawLabels(*painter, cell, DisplayedCode(*FState.Mappings, code), selected && focused);
}

void TCharacterCellDelegate::DrawLabels(QPainter& painter, const QRect& cell, std::int32_t code, bool selectedFocused) const
{
    painter.save();
    QFont font(LabelFontName());
    font.setPointSize(kLabelPoints);
    painter.setFont(font);
    painter.setPen(selectedFocused ? kSelectedLabel : kLabel);
    const QRect area = cell.adjusted(kLabelIndent, 0, -kLabelIndent, 0);
    if (FState.Labels.ShowCodePoint)
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, CodeLabel(code, FState.Labels.Hex));
    if (FState.Labels.ShowAsciiCharacter && IsLabelCharacter(code)) {
        const int lower = LabelCharacterAtTop(code) ? 0 : 1;
        painter.drawText(area.adjusted(0, lower, 0, lower), Qt::AlignRight | Qt::AlignTop,
                         QString(QChar(static_cast<char16_t>(code))));
    }
    painter.restore();
}

} // namespace characters
