#pragma once

// The character grid: an advanced draw grid whose rows of a block's first line carry the
// block's caption band across the whole grid.

#include "AdvDrawGrid.h"

namespace characters {

struct TCharacterGridState;

class TCharacterGrid final : public TAdvDrawGrid {
    Q_OBJECT

public:
    TCharacterGrid(const TCharacterGridState& state, QWidget* parent = nullptr);

    // Whether a viewport point lies in a caption band.
    bool InCaptionBand(const QPoint& position) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsFirstRow(int row) const;

    const TCharacterGridState& FState;
};

} // namespace characters
