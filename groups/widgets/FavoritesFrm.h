#pragma once

// TFavoritesForm ("Favorites"): the favourite folders to add to, delete from and reorder
// (buttons, or by dragging rows). It works on a copy; the caller takes Folders() after OK.

#include <QDialog>
#include <QStringList>

#include <functional>

class QPushButton;

namespace groups {

class TAdvancedVirtualStringTreeDD;

class TFavoritesForm : public QDialog {
    Q_OBJECT
public:
    explicit TFavoritesForm(const QStringList& folders, QWidget* parent = nullptr);

    QStringList Folders() const;
    TAdvancedVirtualStringTreeDD* List() const { return vstFavorites; }

    // The folder picker titled "Select a folder"; empty when cancelled. Replaceable (tests).
    std::function<QString()> ChooseFolder;

    void AddClick();
    void DeleteClick();
    void MoveClick(int delta);

private:
    void AddRow(const QString& folder);
    void UpdateButtons();

    TAdvancedVirtualStringTreeDD* vstFavorites = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
};

} // namespace groups
