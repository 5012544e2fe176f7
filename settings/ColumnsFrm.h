#pragma once

// The Columns dialog: the columns of one list in display order, each with a check box for
// its visibility and its width; Show, Hide, the width edit, Move Up, Move Down (or dragging a
// row), Reset and Help. OK gives the list the rows' widths, visibility and order.

#include "settings/HeaderColumns.h"

#include <QDialog>

#include <functional>

class QHeaderView;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace settings {

class TColumnsForm : public QDialog {
    Q_OBJECT
public:
    explicit TColumnsForm(QHeaderView& header, QWidget* parent = nullptr);

    // The rows as they stand in the dialog, in row order.
    THeaderData Rows() const;
    int SelectedRow() const;
    void SelectRow(int row);

    // A width that is no number; the message box unless replaced.
    std::function<void(const QString& message)> OnInvalidWidth;

    // Applies the rows to the header before closing (unless the width edit holds no number).
    void accept() override;

    // Shows the dialog for the header; true when it was closed with OK (the header changed).
    static bool Execute(QHeaderView& header, QWidget* parent);

private:
    void LoadRows(const THeaderData& rows);
    QTreeWidgetItem* AddRow(const TColumnData& row);
    void SetSelectedVisible(bool visible);
    void MoveSelected(int step);
    bool CommitWidth();
    void SelectionChanged();
    void UpdateButtons();

    QHeaderView& FHeader;
    QTreeWidget* lvColumns = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnHide = nullptr;
    QPushButton* btnMoveUp = nullptr;
    QPushButton* btnMoveDown = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnHelp = nullptr;
    QLineEdit* edWidth = nullptr;
};

} // namespace settings
