#include "CharacterGrid.h"

#include "CharacterCellSizes.h"
#include "CharacterGridModel.h"
#include "CharacterGridState.h"

#include "characters/FontCharacterMappings.h"

#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>

namespace characters {

TCharacterGrid::TCharacterGrid(const TCharacterGridState& state, QWidget* parent)
    : TAdvDrawGrid(parent)
    , FState(state)
{
}

bool TCharacterGrid::IsFirstRow(int row) const
{
    if (!FState.HasFace)
        return row == 0;
    const auto* grid = qobject_cast<const TCharacterGridModel*>(model());
    return grid && FState.Mappings && FState.Mappings->IsBlockFirstRow(grid->Columns(), row);
}

bool TCharacterGrid::InCaptionBand(const QPoint& position) const
{
    const int row = rowAt(position.y());
    if (row < 0 || !IsFirstRow(row))
        return false;
    return position.y() < rowViewportPosition(row) + kCaptionBandHeight;
}

void TCharacterGrid::paintEvent(QPaintEvent* event)
{
    if (FState.FontChanging || Updating())
        return;
    TAdvDrawGrid::paintEvent(event);
    const auto* grid = qobject_cast<const TCharacterGridModel*>(model());
    if (!grid || !FState.Mappings)
        return;
    QPainter painter(viewport());
    const int first = std::max(0, rowAt(event->rect().top()));
    int last = rowAt(event->rect().bottom());
    if (last < 0)
        last = model()->rowCount() - 1;
    for (int row = first; row <= last; ++row) {
        if (!IsFirstRow(row))
            continue;
        const int top = rowViewportPosition(row);
        const QRect band(0, top, viewport()->width(), kCaptionBandHeight);
        const QString caption = FState.HasFace ? FState.Mappings->BlockCaption(grid->Columns(), row)
                                               : QStringLiteral("No font selected.");
        DrawCaptionBand(painter, band, caption, FState.CaptionStyle, top <= 0);
    }
}

} // namespace characters
