// A face's character mappings over a hostile "cmap" table: load, blocks, lookups, the n-th
// character over the grid, the cell of a code point and the search by name.

#include "characters/CharacterCells.h"
#include "characters/CharacterDatabase.h"
#include "characters/CharacterSearch.h"
#include "characters/CharacterStatusText.h"
#include "characters/FontCharacterMappings.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>

namespace {

// Rows of the grid visited at its start and at its end; a huge grid is not walked whole.
constexpr std::int32_t kRowsVisited = 24;

void VisitGrid(const characters::TFontCharacterMappings& mappings, std::int32_t columns)
{
    const characters::TGridSize size = mappings.GridSize(columns);
    const auto visitRow = [&](std::int32_t row) {
        mappings.IsBlockFirstRow(columns, row);
        mappings.BlockCaption(columns, row);
        for (std::int32_t column = 0; column < columns; ++column) {
            const characters::TCellCharacter cell = mappings.CellCharacter(columns, column, row);
            if (cell.Code >= 0)
                characters::CellOfCode(mappings, columns, characters::DisplayedCode(mappings, cell.Code));
        }
    };
    for (std::int32_t row = 0; row < std::min(size.Rows, kRowsVisited); ++row)
        visitRow(row);
    for (std::int32_t row = std::max(kRowsVisited, size.Rows - kRowsVisited); row <= size.Rows; ++row)
        visitRow(row);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte: bit 0 a Type 1 face, bits 1-4 the grid's column count less one.
    const bool standardCharacterSet = (data[0] & 1) != 0;
    const std::int32_t columns = ((data[0] >> 1) & 15) + 1;
    const QByteArray cmap(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    characters::TFontCharacterMappings mappings;
    mappings.LoadFromCmap(cmap, standardCharacterSet);
    mappings.BuildAvailableBlocks();
    for (const std::int32_t code : {-1, 0, 0x41, 0xFF, 0xF041, 0xFFFF, 0x10000, 0x10FFFF, 0x7FFFFFFF}) {
        mappings.LookUp(code);
        mappings.NthCharacter(code, 0);
        mappings.NthCharacter(code, 1000);
    }
    VisitGrid(mappings, columns);
    const auto& names = characters::CharacterDatabase().Names();
    characters::FindCharacter(names, mappings, QStringLiteral("a"), -1, false);
    characters::FindCharacter(names, mappings, QStringLiteral("inverted exclamation"), characters::kSearchRestartUp, true);
    return 0;
}
