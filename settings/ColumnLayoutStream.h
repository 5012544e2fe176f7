#pragma once

// The stored layout of a list's columns (a binary value under "\Columns"): version 2, then the
// columns in display order with width and visibility, then the sort column and direction.
// Integers are 32-bit big-endian; the visible flag is one byte.

#include <QByteArray>
#include <QString>

#include <vector>

namespace settings {

inline constexpr int kColumnLayoutVersion = 2;

// One column as the list shows it: which column, how wide, whether it is shown.
struct TColumnData {
    int Column = 0;
    int Width = 0;
    bool Visible = true;

    bool operator==(const TColumnData&) const = default;
};

struct TColumnLayout {
    std::vector<TColumnData> Columns; // display order
    int SortColumn = -1;              // -1 unsorted
    bool Descending = false;

    bool operator==(const TColumnLayout&) const = default;
};

QByteArray WriteColumnLayout(const TColumnLayout& layout);

struct TColumnLayoutReading {
    enum class TResult { Read, OtherVersion, Damaged };
    TResult Result = TResult::Damaged;
    TColumnLayout Layout;  // when Read
    QString Error;         // when Damaged: what is wrong with the value
};

// Reads a stored value for a list of columnCount columns. Every column index (and the sort
// column) must lie in the list, each column may appear once, widths are not negative and the
// value holds exactly its entries: anything else is damaged, and nothing of it is to be used.
TColumnLayoutReading ReadColumnLayout(const QByteArray& value, int columnCount);

} // namespace settings
