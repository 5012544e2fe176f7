/*
 * Keeps a font list's rows as pointers to catalogue faces and answers the view from them,
 * computing each text through the settings' column functions when it is asked for. Changes are
 * batched by a depth counter. Adds queue in FPendingAdds and FPendingSet, and removals null their
 * row at once. The outermost EndUpdate runs ApplyPending, which drops the null runs, appends the
 * queued faces in one insertion and sorts. A face-to-row hash is rebuilt lazily after rows move.
 * FaceLeaving and AllFacesLeaving are emitted before a face loses its row, so holders of
 * references let go first.
 */
#include "app/FontListModel.h"

#include "catalogue/FontItem.h"
#include "settings/FontListSort.h"

#include <algorithm>

namespace app {

using catalogue::TFontItem;

TFontListModel::TFontListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// A flat table: a valid parent has no children, so only the root has rows, and that count includes
// the nulled rows of an ongoing update.
int TFontListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TFontListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : settings::kFontListColumnCount;
}

QVariant TFontListModel::data(const QModelIndex& index, int role) const
{
    // ItemAt gives null for rows removed in the current update, so they show nothing until
    // ApplyPending drops them.
    const TFontItem* face = ItemAt(index.row());
    if (!face || index.column() < 0 || index.column() >= settings::kFontListColumnCount)
        return {};
    const settings::TColumnKind kind = settings::ColumnKindOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return settings::ColumnText(*face, kind);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (settings::ColumnRightAligned(kind) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant TFontListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the columns have nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= settings::kFontListColumnCount)
        return {};
    const settings::TColumnKind kind = settings::ColumnKindOf(section);
    if (role == Qt::DisplayRole)
        return settings::ColumnCaption(kind);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (settings::ColumnRightAligned(kind) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

Qt::ItemFlags TFontListModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only real rows can be dragged; the invalid root index keeps the base flags.
    return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

TFontItem* TFontListModel::ItemAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(FRows.size()))
        return nullptr;
    return FRows[static_cast<std::size_t>(row)];
}

// Const, filling mutable members, so RowOf can rebuild on demand. Null rows are skipped, so a face
// removed in this update already has no row.
void TFontListModel::RebuildIndex() const
{
    FRowIndex.clear();
    FRowIndex.reserve(static_cast<qsizetype>(FRows.size()));
    for (std::size_t row = 0; row < FRows.size(); ++row)
        if (FRows[row])
            FRowIndex.insert(FRows[row], static_cast<int>(row));
    FIndexValid = true;
}

int TFontListModel::RowOf(const TFontItem* face) const
{
    if (!face)
        return -1;
    // Row moves only mark the index stale; the first lookup after them pays for one rebuild.
    if (!FIndexValid)
        RebuildIndex();
    return FRowIndex.value(face, -1);
}

bool TFontListModel::HasRow(const TFontItem* face) const
{
    // Counting queued faces too makes a second AddRow of the same face in one update do nothing.
    return RowOf(face) >= 0 || FPendingSet.contains(face);
}

void TFontListModel::BeginUpdate()
{
    ++FUpdateDepth;
}

void TFontListModel::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the depth never goes below zero.
    if (FUpdateDepth == 0)
        return;
    if (--FUpdateDepth > 0)
        return;
    ApplyPending();
}

void TFontListModel::AddRow(TFontItem* face)
{
    if (!face || HasRow(face))
        return;
    // Its own Begin/End pair applies the add at once outside an update and only queues it inside
    // one.
    BeginUpdate();
    FPendingAdds.push_back(face);
    FPendingSet.insert(face);
    EndUpdate();
}

void TFontListModel::RemoveRow(const TFontItem* face)
{
    // Emitted first and for any face, even one without a row, so references to it are dropped
    // before the caller can free it.
    emit FaceLeaving(face);
    // A face queued in this update was never shown, so it leaves the queue without the view
    // hearing of it.
    if (FPendingSet.remove(face)) {
        FPendingAdds.erase(std::find(FPendingAdds.begin(), FPendingAdds.end(), face));
        return;
    }
    const int row = RowOf(face);
    if (row < 0)
        return;
    BeginUpdate();
    // The face may be freed before the update ends: the row keeps no pointer to it.
    FRows[static_cast<std::size_t>(row)] = nullptr;
    // Dropping the hash entry makes RowOf return -1 at once, while the other rows keep their
    // numbers because FRows does not shrink until ApplyPending.
    FRowIndex.remove(face);
    FRemovalsPending = true;
    EndUpdate();
}

void TFontListModel::ApplyPending()
{
    // Nothing changed: no count and no sort.
    if (!FRemovalsPending && FPendingAdds.empty())
        return;
    if (FRemovalsPending) {
        // Runs of removed rows leave from the end, so the rows before them keep their numbers.
        int last = static_cast<int>(FRows.size()) - 1;
        // Example: [A, null, null, B, null] removes row 4 first, then rows 1 to 2 in one call,
        // leaving [A, B].
        while (last >= 0) {
            if (FRows[static_cast<std::size_t>(last)]) {
                --last;
                continue;
            }
            int first = last;
            while (first > 0 && !FRows[static_cast<std::size_t>(first - 1)])
                --first;
            beginRemoveRows(QModelIndex(), first, last);
            FRows.erase(FRows.begin() + first, FRows.begin() + last + 1);
            endRemoveRows();
            last = first - 1;
        }
        FRemovalsPending = false;
        FIndexValid = false;
    }
    if (!FPendingAdds.empty()) {
        const int first = static_cast<int>(FRows.size());
        // Queued faces are appended after the last row in one insertion; Resort below moves them
        // to their sorted places.
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(FPendingAdds.size()) - 1);
        FRows.insert(FRows.end(), FPendingAdds.begin(), FPendingAdds.end());
        FPendingAdds.clear();
        FPendingSet.clear();
        FIndexValid = false;
        endInsertRows();
    }
    ++FUpdateCount;
    // Updating() is false here because the depth reached zero, so the list is sorted once per
    // update.
    Resort();
}

void TFontListModel::Clear()
{
    // Emitted even for an empty list; queued faces get no FaceLeaving of their own.
    emit AllFacesLeaving();
    FPendingAdds.clear();
    FPendingSet.clear();
    FRemovalsPending = false;
    if (FRows.empty())
        return;
    beginResetModel();
    FRows.clear();
    FRowIndex.clear();
    FIndexValid = true;
    endResetModel();
}

void TFontListModel::ReplaceRows(std::vector<TFontItem*> faces)
{
    // Faces in both the old and the new rows get no FaceLeaving, so what the view holds for them
    // stays.
    const QSet<const TFontItem*> kept(faces.begin(), faces.end());
    for (const TFontItem* face : FRows)
        if (face && !kept.contains(face))
            emit FaceLeaving(face);
    // Queued faces had no row yet but are announced too, since they will not get one now.
    for (const TFontItem* face : FPendingAdds)
        if (!kept.contains(face))
            emit FaceLeaving(face);
    FPendingAdds.clear();
    FPendingSet.clear();
    FRemovalsPending = false;
    beginResetModel();
    FRows = std::move(faces);
    FRows.erase(std::remove(FRows.begin(), FRows.end(), nullptr), FRows.end());
    // Sorting inside the reset needs no separate layout change; SortRows rebuilds the index
    // itself, and otherwise it is rebuilt here.
    if (FSortColumn >= 0 && FRows.size() > 1)
        SortRows();
    else
        RebuildIndex();
    endResetModel();
    ++FUpdateCount;
}

void TFontListModel::sort(int column, Qt::SortOrder order)
{
    // A column outside the table means unsorted; Resort then leaves the rows in their current
    // order.
    FSortColumn = column >= 0 && column < settings::kFontListColumnCount ? column : -1;
    FSortOrder = order;
    Resort();
}

void TFontListModel::Resort()
{
    // During an update, ApplyPending sorts at its end instead.
    if (FSortColumn < 0 || FRows.size() < 2 || Updating())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as the current row and the selection, are mapped by face: each
    // one's face is noted before the sort and its new row found after it.
    const QModelIndexList before = persistentIndexList();
    std::vector<TFontItem*> faces;
    faces.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        faces.push_back(ItemAt(index.row()));

    SortRows();

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.push_back(index(RowOf(faces[static_cast<std::size_t>(i)]), before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TFontListModel::SortRows()
{
    settings::SortFacesByColumn(FRows, settings::ColumnKindOf(FSortColumn), FSortOrder == Qt::DescendingOrder);
    RebuildIndex();
    ++FSortCount;
}

int TFontListModel::FindIncremental(const QString& text, int startRow) const
{
    const int count = static_cast<int>(FRows.size());
    if (text.isEmpty() || count == 0)
        return -1;
    // An unsorted list searches the first column.
    const settings::TColumnKind kind = settings::ColumnKindOf(FSortColumn >= 0 ? FSortColumn : 0);
    // Example: with 5 rows and a start of 3, rows 3, 4, 0, 1 and 2 are tried.
    const int start = std::clamp(startRow, 0, count - 1);
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        const TFontItem* face = FRows[static_cast<std::size_t>(row)];
        // A column text shorter than the search keeps its whole length and so never equals it.
        if (face && settings::ColumnText(*face, kind).left(text.size()).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

void TFontListModel::RepaintAll()
{
    if (FRows.empty())
        return;
    // One dataChanged covers every cell; the view asks for their texts again at its next paint.
    emit dataChanged(index(0, 0), index(static_cast<int>(FRows.size()) - 1, settings::kFontListColumnCount - 1));
}

TFontItem* FontItemOf(const QModelIndex& index)
{
    // An invalid index has no model, so it also yields null.
    const auto* model = qobject_cast<const TFontListModel*>(index.model());
    return model ? model->ItemAt(index.row()) : nullptr;
}

} // namespace app
