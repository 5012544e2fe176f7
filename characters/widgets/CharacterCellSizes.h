#pragma once

// The cell sizes of the character grid and the zoom factors of the zoom pane.

#include <QStringList>

namespace characters {

inline constexpr int kDefaultCellSizeIndex = 2;  // "Medium"
inline constexpr int kDefaultZoomSizeIndex = 3;  // "Large"
inline constexpr int kCaptionBandHeight = 17;
// Labels are drawn only in cells larger than this.
inline constexpr int kLabelledCellSize = 38;

QStringList SizeCaptions();  // "Tiny" .. "Ultra Large"
int CellSizeOfIndex(int index);
// Height of the label band above a cell's character: 8 up to 44 pixels, one less for every
// further 5 pixels, none from 80; none without labels.
int LabelBandOf(int cellSize);
double ZoomFactorOfIndex(int index);

} // namespace characters
