#pragma once

// TGroupForm ("Group"): asks for a group name, for "New Group" and "Rename Group". OK refuses
// a name with any of \ / : * ? < > | (and "." or "..") and stays open.

#include "support/WideMessageFrm.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace groups {

class TGroupForm : public QDialog {
    Q_OBJECT
public:
    // title: "New Group" or "Rename Group".
    TGroupForm(const QString& title, const QString& name, QWidget* parent = nullptr);

    QString GroupName() const;
    void SetGroupName(const QString& name);
    QLineEdit* NameEdit() const { return edGroupName; }

    // Shows a refusal; the program's error box with the exclamation sound unless replaced.
    std::function<void(const QString& message)> ShowMessage;

    void accept() override;

private:
    QLineEdit* edGroupName = nullptr;
};

} // namespace groups
