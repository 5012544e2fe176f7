#pragma once

// The rows of the information panel: six groups with their rows as a two-column tree
// ("Name", "Value"). The texts are worked out once per face (or when the extended
// information arrives), not while painting.

#include "fontfile/ExtendedFontInfo.h"

#include <QAbstractItemModel>
#include <QString>

#include <vector>

namespace catalogue {
class TFontItem;
}

namespace app {

class TFontInformationModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kValueColumn = 1;
    // The information ID of a row (0 for groups).
    static constexpr int kInfoIdRole = Qt::UserRole + 1;

    explicit TFontInformationModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Works out captions, values and which rows apply for face (none: every row hidden).
    void SetFace(const catalogue::TFontItem* face, const fontfile::TExtendedFontInfoRecord& extended);
    const catalogue::TFontItem* Face() const { return FFace; }

    bool IsGroup(const QModelIndex& index) const { return index.isValid() && !index.parent().isValid(); }
    bool Shown(const QModelIndex& index) const;
    int InfoIdOf(const QModelIndex& index) const;
    QString CaptionOf(const QModelIndex& index) const;
    QString ValueOf(const QModelIndex& index) const;

private:
    struct TRowTexts {
        QString Caption;
        QString Value;
        bool Shown = false;
    };
    struct TGroupTexts {
        bool Shown = false;
        std::vector<TRowTexts> Rows;
    };
    const TRowTexts* TextsOf(const QModelIndex& index) const;

    const catalogue::TFontItem* FFace = nullptr;
    std::vector<TGroupTexts> FGroups;
};

} // namespace app
