#include "CharacterCellSizes.h"

#include <algorithm>
#include <array>

namespace characters {

namespace {

constexpr std::array<int, 6> kCellSizes = {24, 32, 40, 50, 60, 80};
constexpr std::array<double, 6> kZoomFactors = {0.45, 0.7, 1.0, 1.3, 1.65, 2.3};

int Clamped(int index)
{
    return std::clamp(index, 0, 5);
}

} // namespace

QStringList SizeCaptions()
{
    return {QStringLiteral("Tiny"),  QStringLiteral("Small"),       QStringLiteral("Medium"),
            QStringLiteral("Large"), QStringLiteral("Extra Large"), QStringLiteral("Ultra Large")};
}

int CellSizeOfIndex(int index)
{
    return kCellSizes[static_cast<std::size_t>(Clamped(index))];
}

int LabelBandOf(int cellSize)
{
    if (cellSize <= kLabelledCellSize)
        return 0;
    if (cellSize <= 44)
        return 8;
    return std::max(0, 7 - (cellSize - 45) / 5);
}

double ZoomFactorOfIndex(int index)
{
    return kZoomFactors[static_cast<std::size_t>(Clamped(index))];
}

} // namespace characters
