#pragma once

// The character grid's cells as a table: rows and columns from the mappings' grid geometry;
// a cell's character is computed when it is asked for, never kept.

#include <QAbstractTableModel>

namespace characters {

class TFontCharacterMappings;

class TCharacterGridModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The cell's glyph index and code point (Qt::UserRole, Qt::UserRole + 1).
    static constexpr int GlyphRole = Qt::UserRole;
    static constexpr int CodeRole = Qt::UserRole + 1;

    explicit TCharacterGridModel(const TFontCharacterMappings& mappings, QObject* parent = nullptr);

    // New geometry: the column count and whether a face is shown. One row without a face.
    void Reset(int columns, bool hasFace);
    int Columns() const { return FColumns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TFontCharacterMappings& FMappings;
    int FColumns = 1;
    int FRows = 1;
};

} // namespace characters
