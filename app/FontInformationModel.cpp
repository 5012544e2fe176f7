/*
 * Serves the information groups and rows of catalogue::FontInformationGroups as a two-level,
 * two-column tree. The shape is fixed at construction from that table. SetFace fills each row's
 * caption, value and shown flag for one face, then signals dataChanged instead of resetting the
 * model. Each index's internal ID encodes its level, which is how parent and TextsOf find a row's
 * group.
 */
#include "FontInformationModel.h"

#include "catalogue/FontInformation.h"
#include "support/LoggerUnit.h"

#include <exception>

namespace app {

namespace {

// Children carry their group's number + 1; groups carry 0.
constexpr quintptr kGroupRow = 0;

const std::vector<catalogue::TFontInformationGroup>& Groups()
{
    return catalogue::FontInformationGroups();
}

// A row whose value cannot be worked out stays blank; the others are unaffected.
QString GuardedValue(int id, const catalogue::TFontItem& face, const fontfile::TExtendedFontInfoRecord& extended)
{
    try {
        return catalogue::FontInformationValue(id, face, extended);
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Information row %1: %2").arg(id).arg(QString::fromUtf8(error.what())));
        return {};
    }
}

} // namespace

TFontInformationModel::TFontInformationModel(QObject* parent)
    : QAbstractItemModel(parent)
{
    // FGroups mirrors the table's shape one to one; captions start as the table's text until
    // SetFace replaces them.
    FGroups.resize(Groups().size());
    for (std::size_t g = 0; g < Groups().size(); ++g) {
        FGroups[g].Rows.resize(Groups()[g].Rows.size());
        for (std::size_t r = 0; r < Groups()[g].Rows.size(); ++r)
            FGroups[g].Rows[r].Caption = Groups()[g].Rows[r].Caption;
    }
}

QModelIndex TFontInformationModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only columns 0 and 1 exist; negative or larger numbers give an invalid index.
    if (row < 0 || column < 0 || column > kValueColumn)
        return {};
    if (!parent.isValid())
        return row < static_cast<int>(FGroups.size()) ? createIndex(row, column, kGroupRow) : QModelIndex();
    // Rows exist only under groups; a row under a row, or past its group's row count, is invalid.
    if (!IsGroup(parent) || row >= static_cast<int>(FGroups[static_cast<std::size_t>(parent.row())].Rows.size()))
        return {};
    // Example: row 3 of group 2 gets internal ID 3, which parent turns back into group row 2.
    return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TFontInformationModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kGroupRow)
        return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kGroupRow);
}

int TFontInformationModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(FGroups.size());
    // Only a group's first column has children, as Qt trees expect.
    if (IsGroup(parent) && parent.column() == 0)
        return static_cast<int>(FGroups[static_cast<std::size_t>(parent.row())].Rows.size());
    return 0;
}

int TFontInformationModel::columnCount(const QModelIndex&) const
{
    return kValueColumn + 1;
}

const TFontInformationModel::TRowTexts* TFontInformationModel::TextsOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == kGroupRow)
        return nullptr;
    // The index must come from this model, so that internalId minus one names an existing group
    // and row an existing row in it.
    const auto& group = FGroups[static_cast<std::size_t>(index.internalId() - 1)];
    return &group.Rows[static_cast<std::size_t>(index.row())];
}

bool TFontInformationModel::Shown(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    if (IsGroup(index))
        return FGroups[static_cast<std::size_t>(index.row())].Shown;
    // A valid non-group index always has texts, since TextsOf answers null only for invalid
    // indices and groups.
    return TextsOf(index)->Shown;
}

int TFontInformationModel::InfoIdOf(const QModelIndex& index) const
{
    if (!index.isValid() || IsGroup(index))
        return catalogue::InfoId::Group;
    return Groups()[static_cast<std::size_t>(index.internalId() - 1)].Rows[static_cast<std::size_t>(index.row())].Id;
}

QString TFontInformationModel::CaptionOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    // A group's caption comes straight from the table; a row's comes from the per-face texts
    // SetFace last set.
    if (IsGroup(index))
        return Groups()[static_cast<std::size_t>(index.row())].Caption;
    return TextsOf(index)->Caption;
}

QString TFontInformationModel::ValueOf(const QModelIndex& index) const
{
    const TRowTexts* texts = TextsOf(index);
    return texts ? texts->Value : QString();
}

QVariant TFontInformationModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == kInfoIdRole)
        return InfoIdOf(index);
    if (role != Qt::DisplayRole)
        return {};
    // The Name column shows CaptionOf and the Value column ValueOf, which is empty for groups.
    return index.column() == kNameColumn ? CaptionOf(index) : ValueOf(index);
}

QVariant TFontInformationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == kNameColumn ? QStringLiteral("Name") : QStringLiteral("Value");
}

Qt::ItemFlags TFontInformationModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TFontInformationModel::SetFace(const catalogue::TFontItem* face, const fontfile::TExtendedFontInfoRecord& extended)
{
    FFace = face;
    for (std::size_t g = 0; g < FGroups.size(); ++g) {
        TGroupTexts& group = FGroups[g];
        group.Shown = false;
        for (std::size_t r = 0; r < group.Rows.size(); ++r) {
            const catalogue::TFontInformationRow& row = Groups()[g].Rows[r];
            TRowTexts& texts = group.Rows[r];
            texts.Caption = catalogue::FontInformationCaption(row, face);
            texts.Shown = catalogue::FontInformationRowShown(row.Id, face);
            // Hidden rows and a missing face get no value, so nothing is worked out for a row the
            // tree will not show.
            texts.Value = face && texts.Shown ? GuardedValue(row.Id, *face, extended) : QString();
            // A group is shown when at least one of its rows is.
            group.Shown = group.Shown || texts.Shown;
        }
    }
    // The rows stay (with their expansion): only their texts changed.
    for (int g = 0; g < static_cast<int>(FGroups.size()); ++g) {
        const QModelIndex group = index(g, 0);
        // One dataChanged per group covers all its rows in both columns; the call after the loop
        // covers the group rows themselves.
        emit dataChanged(index(0, kNameColumn, group), index(rowCount(group) - 1, kValueColumn, group));
    }
    emit dataChanged(index(0, kNameColumn), index(rowCount() - 1, kValueColumn));
}

} // namespace app
