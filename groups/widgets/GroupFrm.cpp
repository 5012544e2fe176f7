/*
 * Builds the modal group-name prompt: a labelled line edit prefilled with the given name, with OK,
 * Cancel and Help buttons. OK goes through the overridden accept, which checks the text with
 * GroupNameError and closes only when that returns an empty string. Otherwise it passes the error
 * to ShowMessage and the dialog stays open. Callers read GroupName after exec returns Accepted.
 */
#include "groups/widgets/GroupFrm.h"
#include "support/HelpKey.h"

#include "groups/GroupNames.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/WindowPosition.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace groups {

namespace {

constexpr int kMinimumWidth = 340;
constexpr int kExclamationSound = 48;

} // namespace

TGroupForm::TGroupForm(const QString& title, const QString& name, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TGroupForm"));
    setWindowTitle(title);
    setWindowIcon(QIcon());
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Group name:"), this);
    edGroupName = new QLineEdit(name, this);
    edGroupName->setObjectName(QStringLiteral("edGroupName"));
    label->setBuddy(edGroupName);
    layout->addWidget(label);
    layout->addWidget(edGroupName);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    layout->addWidget(buttons);
    // Connected to the overridden accept rather than QDialog::accept, so every OK press passes the
    // name check first.
    connect(buttons, &QDialogButtonBox::accepted, this, &TGroupForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [] { support::OpenHelpTopic(QStringLiteral("FM_Font_Groups")); });

    // Assigned before the caller ever sees the form, so a caller can replace it after
    // construction.
    ShowMessage = [](const QString& message) {
        support::WideMessageBox(message, support::TMessageKind::Error, support::TMessageButtons::OK, kExclamationSound);
    };
    setMinimumWidth(kMinimumWidth);
    adjustSize();
    // Height is pinned to the laid-out size hint, so the dialog can only be resized in width, from
    // 340 upward.
    setFixedHeight(sizeHint().height());
    // Selecting the prefilled name means typing replaces it, as when renaming.
    edGroupName->selectAll();
    edGroupName->setFocus();
    settings::RememberDialogPosition(*this, settings::TFontViewerRegistrySettings::ApplicationBaseKey()
                                                + QStringLiteral("\\Group Window"));
}

QString TGroupForm::GroupName() const
{
    return edGroupName->text();
}

void TGroupForm::SetGroupName(const QString& name)
{
    edGroupName->setText(name);
}

void TGroupForm::accept()
{
    // An empty string from GroupNameError means the name is acceptable. On any other result
    // QDialog::accept is skipped, so exec does not return Accepted.
    if (const QString error = GroupNameError(GroupName()); !error.isEmpty()) {
        ShowMessage(error);
        return;
    }
    QDialog::accept();
}

} // namespace groups
