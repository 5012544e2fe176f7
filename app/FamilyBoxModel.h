#pragma once

// The entries of the family drop-down cbFonts: one per family that has a shown face, with
// the family name and the type image the closed box shows beside it. A refill after the
// filter changed is one reset of plain entries; the icons exist once per type image.

#include <QAbstractListModel>
#include <QIcon>
#include <QString>

#include <vector>

namespace app {

class TFamilyBoxModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The family name again, for lookups that must not depend on the shown text.
    static constexpr int kFamilyNameRole = Qt::UserRole + 1;

    struct TEntry {
        QString FamilyName;
        int TypeImage = 0;
    };

    explicit TFamilyBoxModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // What QComboBox::clear asks for.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Every entry at once, in one reset.
    void Replace(std::vector<TEntry> entries);
    void Append(TEntry entry);
    void Remove(int row);
    // The entry of exactly that family name, -1 when there is none.
    int RowOf(const QString& familyName) const;
    void SetTypeImage(int row, int typeImage);

private:
    const QIcon& Icon(int typeImage) const;

    std::vector<TEntry> FEntries;
    mutable std::vector<QIcon> FIcons;
};

} // namespace app
