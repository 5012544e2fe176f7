/*
 * Builds and runs the options dialog. The constructor installs the replaceable hooks and builds
 * the six tabs and the OK, Cancel and Help buttons. It then loads the controls from the registry
 * settings and fills the preview and sample lists. LoadControls and Values map each option field
 * to one control and back, and they keep stored double-click and update-reminder values that no
 * control offers. OK goes through accept, which checks the groups folder, writes the values and
 * only then closes; a failed check or write leaves the dialog open.
 */
#include "settings/OptionsFrm.h"

#include "groups/GroupsFolderRules.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/WindowPosition.h"
#include "support/HelpTopics.h"
#include "support/WideMessageFrm.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace settings {

namespace {

// Passed as the last argument of WideMessageBox for option errors; the help-error box in ShowHelp
// does not pass it.
constexpr int kExclamationSound = 48;
// The lower bound of the first size; a larger size hint wins on each axis, so a hint of 480x500
// becomes 520x500.
constexpr QSize kDefaultSize{520, 480};

} // namespace

// The editors work on copies of the previews and samples, and the caller reads them back after OK.
// The tabs must be built before LoadControls, which dereferences every control pointer, including
// FDoubleClickActions from BuildCharactersTab.
TOptionsForm::TOptionsForm(const characters::TPreviewTexts& previews, const characters::TTextSamples& samples,
                           TOptionsTab startTab, QWidget* parent)
    : QDialog(parent)
    , FPreviews(std::make_unique<characters::TPreviewTextsEditor>(previews))
    , FSamples(std::make_unique<characters::TTextSamplesEditor>(samples))
{
    setObjectName(QStringLiteral("TOptionsForm"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowIcon(QIcon());
    // The hooks are set before any widget exists, so every button the tab builders connect finds
    // them in place.
    InstallDefaultHooks();

    auto* layout = new QVBoxLayout(this);
    tcOptions = new QTabWidget(this);
    tcOptions->setObjectName(QStringLiteral("tcOptions"));
    // The tab order must match the TOptionsTab values, because startTab and the Help handler
    // convert between the tab index and the enum by a plain cast.
    tcOptions->addTab(BuildGeneralTab(), QStringLiteral("General"));
    tcOptions->addTab(BuildFontsTab(), QStringLiteral("Fonts"));
    tcOptions->addTab(BuildPreviewTextTab(), QStringLiteral("Preview Text"));
    tcOptions->addTab(BuildTextSamplesTab(), QStringLiteral("Text Samples"));
    tcOptions->addTab(BuildCharactersTab(), QStringLiteral("Characters"));
    tcOptions->addTab(BuildWarningsTab(), QStringLiteral("Warnings"));
    layout->addWidget(tcOptions);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    layout->addWidget(buttons);
    // The button box's accepted signal goes to the overridden accept, so OK checks and writes
    // before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &TOptionsForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The current tab is read when Help is clicked; on the Fonts tab, index 1 gives
    // "FM_Options_Fonts".
    connect(help, &QPushButton::clicked, this,
            [this] { ShowHelp(HelpTopic(static_cast<TOptionsTab>(tcOptions->currentIndex()))); });

    tcOptions->setCurrentIndex(static_cast<int>(startTab));
    // The controls start from the options as the registry singleton holds them.
    LoadControls(ReadOptionsValues(TFontViewerRegistrySettings::Instance()));
    FillPreviewList(0);
    FillSampleList(0);

    // The layout keeps every tab at least as large as it needs.
    resize(sizeHint().expandedTo(kDefaultSize));
    // The position is kept under the application base key with "\\Options Window" appended.
    RememberDialogPosition(*this, TFontViewerRegistrySettings::ApplicationBaseKey() + QStringLiteral("\\Options Window"));
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::InstallDefaultHooks()
{
    ShowMessage = [](const QString& message) {
        support::WideMessageBox(message, support::TMessageKind::Error, support::TMessageButtons::OK, kExclamationSound);
    };
    // An empty result means the picker was cancelled: the hook returns false and leaves the folder
    // untouched.
    BrowseForFolder = [this](const QString& title, QString& folder) {
        const QString chosen = QFileDialog::getExistingDirectory(this, title, folder, QFileDialog::ShowDirsOnly);
        if (chosen.isEmpty())
            return false;
        folder = chosen;
        return true;
    };
    AskOpenFileName = [this](const QString& folder, const QString& filter) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open"), folder, filter);
    };
    // A name typed without an extension gets ".txt". The hook returns an empty string when the
    // dialog is cancelled or no file is selected.
    AskSaveFileName = [this](const QString& folder, const QString& filter) {
        QFileDialog dialog(this, QStringLiteral("Save As"), folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().constFirst()
                                                                                      : QString();
    };
    // ShowHelpTopic returns empty text on success; any other text is shown as an error.
    ShowHelp = [](const QString& topic) {
        if (const QString error = support::ShowHelpTopic(topic); !error.isEmpty())
            support::WideMessageBox(error, support::TMessageKind::Error, support::TMessageButtons::OK);
    };
}

QString TOptionsForm::HelpTopic(TOptionsTab tab)
{
    switch (tab) {
    case TOptionsTab::General: return QStringLiteral("FM_Options_General");
    case TOptionsTab::Fonts: return QStringLiteral("FM_Options_Fonts");
    case TOptionsTab::PreviewText: return QStringLiteral("FM_Options_Preview_Text");
    case TOptionsTab::TextSamples: return QStringLiteral("FM_Options_Text_Samples");
    case TOptionsTab::Characters: return QStringLiteral("FM_Options_Characters");
    case TOptionsTab::Warnings: return QStringLiteral("FM_Options_Warnings");
    }
    // Reached only for a value outside the six enumerators, which then gets the General topic.
    return QStringLiteral("FM_Options_General");
}

void TOptionsForm::LoadControls(const TOptionsValues& v)
{
    edGroupsFolder->setText(v.GroupsFolder);
    edBackupFolder->setText(v.BackupFontsFolder);
    (v.ShowValuesInHexNot ? rbHexadecimal : rbDecimal)->setChecked(true);
    chkSmallIcons->setChecked(v.ToolbarsUseSmallIcons);
    chkMinimizeToTray->setChecked(v.OnCloseMinimizeToSystemTray);
    chkShowWelcome->setChecked(v.OnStartupShowWelcome);

    chkCopyTrueType->setChecked(v.CopyToFontsFolderTrueTypeAndOpenType);
    chkCopyType1->setChecked(v.CopyToFontsFolderType1);
    chkCopyVectorRaster->setChecked(v.CopyToFontsFolderVectorAndRaster);
    chkSmartInstall->setChecked(v.SmartInstallFonts);
    chkSmartLoad->setChecked(v.SmartLoadFonts);
    chkSmartUninstall->setChecked(v.SmartUninstallFonts);
    chkSmartUnload->setChecked(v.SmartUnloadFonts);
    chkRestoreBrowse->setChecked(v.RestoreOnStartup);
    chkAutoClose->setChecked(v.AutoCloseAfterSuccessfulFontOperation);

    chkGridCodePoint->setChecked(v.GridShowCharacterCodePoint);
    chkGridAscii->setChecked(v.GridShowASCIICharacter);
    chkZoomCodePoint->setChecked(v.ZoomShowCharacterCodePoint);
    chkZoomAscii->setChecked(v.ZoomShowASCIICharacter);
    chkZoomName->setChecked(v.ZoomShowCharacterName);
    edImageWidth->setText(v.ImageWidth);
    edImageHeight->setText(v.ImageHeight);
    (v.CopyAsText ? rbCopyPlain : rbCopyRtf)->setChecked(true);
    // A stored action the dialog does not know leaves no choice checked; OK then keeps it.
    if (QAbstractButton* action = FDoubleClickActions->button(v.ActionForDoubleClick))
        action->setChecked(true);
    // Kept for Values. With a stored 7, button(7) is null, nothing is checked, checkedId is -1,
    // and Values returns 7 again.
    FStoredDoubleClickAction = v.ActionForDoubleClick;

    chkWarnDelete->setChecked(v.WarnFontOperationDelete);
    chkWarnUninstall->setChecked(v.WarnFontOperationUninstall);
    chkWarnUnloadInstalled->setChecked(v.WarnFontOperationUnloadWhenInstalled);
    chkWarnDeleteGroup->setChecked(v.WarnFontOperationDeleteGroup);
    chkWarnInactiveCharacter->setChecked(v.WarnCharacterIsCopiedFromUnactiveFont);
    // An interval the list does not know shows none and is kept.
    cbUpdateReminder->setCurrentIndex(v.UpdateReminder >= 0 && v.UpdateReminder < cbUpdateReminder->count() ? v.UpdateReminder : -1);
    // With four items, a stored 1 shows "Once a year"; a stored 9 shows no item, and Values
    // returns 9.
    FStoredUpdateReminder = v.UpdateReminder;
}

TOptionsValues TOptionsForm::Values() const
{
    // Built fresh from the controls, field for field as LoadControls fills them.
    TOptionsValues v;
    v.GroupsFolder = edGroupsFolder->text();
    v.BackupFontsFolder = edBackupFolder->text();
    v.ShowValuesInHexNot = rbHexadecimal->isChecked();
    v.ToolbarsUseSmallIcons = chkSmallIcons->isChecked();
    v.OnCloseMinimizeToSystemTray = chkMinimizeToTray->isChecked();
    v.OnStartupShowWelcome = chkShowWelcome->isChecked();

    v.CopyToFontsFolderTrueTypeAndOpenType = chkCopyTrueType->isChecked();
    v.CopyToFontsFolderType1 = chkCopyType1->isChecked();
    v.CopyToFontsFolderVectorAndRaster = chkCopyVectorRaster->isChecked();
    v.SmartInstallFonts = chkSmartInstall->isChecked();
    v.SmartLoadFonts = chkSmartLoad->isChecked();
    v.SmartUninstallFonts = chkSmartUninstall->isChecked();
    v.SmartUnloadFonts = chkSmartUnload->isChecked();
    v.RestoreOnStartup = chkRestoreBrowse->isChecked();
    v.AutoCloseAfterSuccessfulFontOperation = chkAutoClose->isChecked();

    v.GridShowCharacterCodePoint = chkGridCodePoint->isChecked();
    v.GridShowASCIICharacter = chkGridAscii->isChecked();
    v.ZoomShowCharacterCodePoint = chkZoomCodePoint->isChecked();
    v.ZoomShowASCIICharacter = chkZoomAscii->isChecked();
    v.ZoomShowCharacterName = chkZoomName->isChecked();
    v.ImageWidth = edImageWidth->text();
    v.ImageHeight = edImageHeight->text();
    v.CopyAsText = rbCopyPlain->isChecked();
    const int action = FDoubleClickActions->checkedId();
    // Once the user checks a button, the exclusive group cannot return to none, so the stored
    // value survives only while the choice is untouched.
    v.ActionForDoubleClick = action >= 0 ? action : FStoredDoubleClickAction;

    v.WarnFontOperationDelete = chkWarnDelete->isChecked();
    v.WarnFontOperationUninstall = chkWarnUninstall->isChecked();
    v.WarnFontOperationUnloadWhenInstalled = chkWarnUnloadInstalled->isChecked();
    v.WarnFontOperationDeleteGroup = chkWarnDeleteGroup->isChecked();
    v.WarnCharacterIsCopiedFromUnactiveFont = chkWarnInactiveCharacter->isChecked();
    const int interval = cbUpdateReminder->currentIndex();
    // The same rule as the double-click action: an index of -1 means no item is chosen, so the
    // stored interval is kept.
    v.UpdateReminder = interval >= 0 ? interval : FStoredUpdateReminder;
    return v;
}

characters::TPreviewTexts TOptionsForm::PreviewTexts() const
{
    // The editor's result reflects the edits made on the Preview Text tab.
    return FPreviews->Result();
}

characters::TTextSamples TOptionsForm::TextSamples() const
{
    return FSamples->Result();
}

bool TOptionsForm::ValidateGroupsFolder()
{
    // GroupsFolderError returns empty text for an acceptable folder.
    const QString error = groups::GroupsFolderError(edGroupsFolder->text());
    if (error.isEmpty())
        return true;
    // Before the message, the General tab is shown, its label turns red and the edit gets focus,
    // so the offending field is in view.
    tcOptions->setCurrentIndex(static_cast<int>(TOptionsTab::General));
    QPalette palette = lblGroupsFolder->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    lblGroupsFolder->setPalette(palette);
    edGroupsFolder->setFocus();
    ShowMessage(error);
    return false;
}

void TOptionsForm::accept()
{
    // The check runs first, so a refused folder is never written.
    if (!ValidateGroupsFolder())
        return;
    try {
        // If the write throws, its message is shown and the dialog stays open; QDialog::accept
        // closes it only after a successful write.
        WriteOptionsValues(TFontViewerRegistrySettings::Instance(), Values());
    } catch (const std::exception& error) {
        ShowMessage(QString::fromUtf8(error.what()));
        return;
    }
    QDialog::accept();
}

void TOptionsForm::BrowseFolder(QLineEdit* field)
{
    // The picker starts at the trimmed field text; on cancel the field keeps its text.
    QString folder = field->text().trimmed();
    // The chosen folder reaches the field through FolderFieldText.
    if (BrowseForFolder(QStringLiteral("Select a folder"), folder))
        field->setText(FolderFieldText(folder));
}

} // namespace settings
