#include "CharacterGridModel.h"

#include "characters/FontCharacterMappings.h"

#include <algorithm>

namespace characters {

TCharacterGridModel::TCharacterGridModel(const TFontCharacterMappings& mappings, QObject* parent)
    : QAbstractTableModel(parent)
    , FMappings(mappings)
{
}

void TCharacterGridModel::Reset(int columns, bool hasFace)
{
    beginResetModel();
    FColumns = std::max(1, columns);
    FRows = hasFace ? std::max(1, FMappings.GridSize(FColumns).Rows) : 1;
    endResetModel();
}

int TCharacterGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FRows;
}

int TCharacterGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FColumns;
}

QVariant TCharacterGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != GlyphRole && role != CodeRole))
        return {};
    const TCellCharacter cell = FMappings.CellCharacter(FColumns, index.column(), index.row());
    return role == GlyphRole ? cell.GlyphIndex : cell.Code;
}

Qt::ItemFlags TCharacterGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A face without characters has only its first cell to select.
    const bool selectable = FMappings.AvailableBlockCount() > 0 || (index.row() == 0 && index.column() == 0);
    return selectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

} // namespace characters
