/*
 * Serves a flat list model for a combo box from a vector of entries, one row per entry. Replace
 * swaps the whole vector in one reset, while Append, Remove and SetTypeImage announce single-row
 * changes so attached views keep their state. The icons are built on first use, one per type
 * image, and shared by every row with that image.
 */
#include "app/FamilyBoxModel.h"

#include "app/FontListIcons.h"

#include <algorithm>

namespace app {

TFamilyBoxModel::TFamilyBoxModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int TFamilyBoxModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; any valid parent gets zero, which keeps the model flat.
    return parent.isValid() ? 0 : static_cast<int>(FEntries.size());
}

QVariant TFamilyBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(FEntries.size()))
        return {};
    const TEntry& entry = FEntries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case kFamilyNameRole:
        return entry.FamilyName;
    case Qt::DecorationRole:
        return Icon(entry.TypeImage);
    default:
        return {};
    }
}

bool TFamilyBoxModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // A range that is empty, negative or runs past the end is refused whole, so nothing is erased
    // in part: with 3 entries, row 2 with count 2 fails because 2 + 2 > 3.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > static_cast<int>(FEntries.size()))
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    FEntries.erase(FEntries.begin() + row, FEntries.begin() + row + count);
    endRemoveRows();
    return true;
}

void TFamilyBoxModel::Replace(std::vector<TEntry> entries)
{
    beginResetModel();
    FEntries = std::move(entries);
    endResetModel();
}

void TFamilyBoxModel::Append(TEntry entry)
{
    const int row = static_cast<int>(FEntries.size());
    beginInsertRows(QModelIndex(), row, row);
    FEntries.push_back(std::move(entry));
    endInsertRows();
}

void TFamilyBoxModel::Remove(int row)
{
    // An out-of-range row makes removeRows return false, and this then does nothing.
    removeRows(row, 1);
}

int TFamilyBoxModel::RowOf(const QString& familyName) const
{
    const auto found = std::find_if(FEntries.begin(), FEntries.end(),
                                    [&](const TEntry& entry) { return entry.FamilyName == familyName; });
    // When names repeat, the first entry with that exact name wins.
    return found == FEntries.end() ? -1 : static_cast<int>(found - FEntries.begin());
}

void TFamilyBoxModel::SetTypeImage(int row, int typeImage)
{
    // Setting the image a row already has emits nothing.
    if (row < 0 || row >= static_cast<int>(FEntries.size()) || FEntries[static_cast<std::size_t>(row)].TypeImage == typeImage)
        return;
    FEntries[static_cast<std::size_t>(row)].TypeImage = typeImage;
    const QModelIndex changed = index(row);
    // Only the decoration role is named, since the family name did not change.
    emit dataChanged(changed, changed, {Qt::DecorationRole});
}

const QIcon& TFamilyBoxModel::Icon(int typeImage) const
{
    if (FIcons.empty()) {
        FIcons.reserve(kTypeImageCount);
        for (int i = 0; i < kTypeImageCount; ++i)
            FIcons.push_back(TypeIcon(i));
    }
    // An out-of-range type image falls to the nearest end: -1 shows icon 0, and kTypeImageCount
    // shows the last icon.
    return FIcons[static_cast<std::size_t>(std::clamp(typeImage, 0, kTypeImageCount - 1))];
}

} // namespace app
