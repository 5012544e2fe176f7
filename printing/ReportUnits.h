#pragma once

// Lengths on a report's page canvas: hundredths of a millimetre, whatever the device.

#include <cmath>

namespace printing {

inline constexpr int kUnitsPerMm = 100;
inline constexpr int kUnitsPerInch = 2540;

// A length in millimetres as canvas units, rounded.
inline int Mm(double millimetres)
{
    return static_cast<int>(std::lround(millimetres * kUnitsPerMm));
}

// A type size in points (1/72 inch) as canvas units, rounded.
inline int PointsToUnits(double points)
{
    return static_cast<int>(std::lround(points * kUnitsPerInch / 72.0));
}

} // namespace printing
