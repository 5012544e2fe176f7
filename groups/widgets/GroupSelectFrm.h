#pragma once

// TGroupSelectForm ("Select Group"): the group that selected fonts are added to and how
// (move, copy or shortcut). Groups made with "New Group..." join the dialog's own list; the
// main window's list is only read. OK stays disabled until a group is selected.

#include "groups/GroupItem.h"
#include "operations/FontOperationThreadUnit.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QRadioButton;

namespace groups {

class TGroupTreeView;

class TGroupSelectForm : public QDialog {
    Q_OBJECT
public:
    // groups: the main window's list (read only); groupsFolder: where a new group goes when
    // none is selected.
    TGroupSelectForm(const TGroupList& groups, const QString& groupsFolder, QWidget* parent = nullptr);
    ~TGroupSelectForm() override;

    // The chosen group's folder (trailing "/"), empty when none.
    QString SelectedGroupPath() const;
    // 5 move, 6 copy, 7 shortcut.
    operations::TFontOperation ChosenOperation() const;
    TGroupTreeView* Tree() const { return vstGroups; }
    QPushButton* OkButton() const { return btnOK; }

    // Asks for a new group's name; the "New Group" dialog unless replaced. False: cancelled.
    std::function<bool(QString& name)> AskGroupName;
    // A message of the dialog; the program's error box unless replaced.
    std::function<void(const QString& message)> ShowMessage;
    // A group was made: the main window refreshes its groups.
    std::function<void()> OnGroupsChanged;

    void NewGroup();
    void accept() override;

private:
    void UpdateOk();

    TGroupList FOwnGroups;
    const TGroupList& FGroups;
    QString FGroupsFolder;
    TGroupTreeView* vstGroups = nullptr;
    QRadioButton* rbMove = nullptr;
    QRadioButton* rbCopy = nullptr;
    QRadioButton* rbShortcut = nullptr;
    QPushButton* btnOK = nullptr;
};

} // namespace groups
