#pragma once

// TOptionsForm ("Options"): the application options in six tabs. It reads the options when it
// opens and writes them when it is confirmed; it edits copies of the preview texts and text
// samples, which the caller takes back after OK. OK refuses an empty groups folder and a
// system-wide one and stays open with the General tab shown and the label red.

#include "characters/PreviewTexts.h"
#include "characters/PreviewTextsEditor.h"
#include "characters/TextSamples.h"
#include "characters/TextSamplesEditor.h"
#include "settings/OptionsValues.h"

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace settings {

class TReorderList;

// The tabs in their order; the value is the tab's index.
enum class TOptionsTab : int { General = 0, Fonts = 1, PreviewText = 2, TextSamples = 3, Characters = 4, Warnings = 5 };

class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    TOptionsForm(const characters::TPreviewTexts& previews, const characters::TTextSamples& samples,
                 TOptionsTab startTab, QWidget* parent = nullptr);
    ~TOptionsForm() override;

    // Fills the controls (the constructor does it from the settings).
    void LoadControls(const TOptionsValues& values);
    // The options as the controls hold them.
    TOptionsValues Values() const;
    // The edited copies, valid after OK.
    characters::TPreviewTexts PreviewTexts() const;
    characters::TTextSamples TextSamples() const;

    // btnOkClick: refuses a groups folder it may not have, writes the options and closes with
    // OK. A failure to write is shown and the dialog stays open.
    void accept() override;

    // The help topic of a tab ("FM_Options_General", ...).
    static QString HelpTopic(TOptionsTab tab);

    // What reaches the user, replaceable (tests). Defaults: the program's error box, the
    // folder picker, the file dialogs and the help pages.
    std::function<void(const QString& message)> ShowMessage;
    // title, the folder to start at; true with the chosen folder.
    std::function<bool(const QString& title, QString& folder)> BrowseForFolder;
    // The file to read or write, empty when cancelled.
    std::function<QString(const QString& folder, const QString& filter)> AskOpenFileName;
    std::function<QString(const QString& folder, const QString& filter)> AskSaveFileName;
    std::function<void(const QString& topic)> ShowHelp;

private:
    QWidget* BuildGeneralTab();
    QWidget* BuildFontsTab();
    QWidget* BuildPreviewTextTab();
    QWidget* BuildTextSamplesTab();
    QWidget* BuildCharactersTab();
    QWidget* BuildWarningsTab();
    void InstallDefaultHooks();
    bool ValidateGroupsFolder();
    void BrowseFolder(QLineEdit* field);

    // The Preview Text tab.
    void FillPreviewList(int select);
    void PreviewSelected();
    void AddPreview();
    void DeletePreview();
    void MovePreview(int from, int to);
    // The Text Samples tab.
    void FillSampleList(int select);
    void SampleSelected();
    void AddSample();
    void DeleteSample();
    void MoveSample(int from, int to);
    void LoadSampleText();
    void SaveSampleText();

    std::unique_ptr<characters::TPreviewTextsEditor> FPreviews;
    std::unique_ptr<characters::TTextSamplesEditor> FSamples;
    // The folder of the last sample file opened or saved, where the next dialog starts.
    QString FSampleFolder;
    // Stored choices that no control offers, kept as they are.
    int FStoredDoubleClickAction = 0;
    int FStoredUpdateReminder = 2;
    // Set while the program fills the edits, so that their change signals edit nothing.
    bool FFilling = false;

    QTabWidget* tcOptions = nullptr;
    // General
    QLabel* lblGroupsFolder = nullptr;
    QLineEdit* edGroupsFolder = nullptr;
    QLineEdit* edBackupFolder = nullptr;
    QRadioButton* rbDecimal = nullptr;
    QRadioButton* rbHexadecimal = nullptr;
    QCheckBox* chkSmallIcons = nullptr;
    QCheckBox* chkMinimizeToTray = nullptr;
    QCheckBox* chkShowWelcome = nullptr;
    // Fonts
    QCheckBox* chkCopyTrueType = nullptr;
    QCheckBox* chkCopyType1 = nullptr;
    QCheckBox* chkCopyVectorRaster = nullptr;
    QCheckBox* chkSmartInstall = nullptr;
    QCheckBox* chkSmartLoad = nullptr;
    QCheckBox* chkSmartUninstall = nullptr;
    QCheckBox* chkSmartUnload = nullptr;
    QCheckBox* chkRestoreBrowse = nullptr;
    QCheckBox* chkAutoClose = nullptr;
    // Preview Text
    TReorderList* lbPreviewTexts = nullptr;
    QPushButton* btnPreviewDelete = nullptr;
    QPushButton* btnPreviewUp = nullptr;
    QPushButton* btnPreviewDown = nullptr;
    QLineEdit* edPreviewTitle = nullptr;
    QLineEdit* edPreviewText = nullptr;
    QCheckBox* chkSymbolText = nullptr;
    QLineEdit* edSymbolText = nullptr;
    // Text Samples
    TReorderList* lbTextSamples = nullptr;
    QPushButton* btnSampleDelete = nullptr;
    QPushButton* btnSampleUp = nullptr;
    QPushButton* btnSampleDown = nullptr;
    QPushButton* btnSampleLoad = nullptr;
    QPushButton* btnSampleSave = nullptr;
    QLineEdit* edSampleTitle = nullptr;
    QPlainTextEdit* mmSampleText = nullptr;
    // Characters
    QCheckBox* chkGridCodePoint = nullptr;
    QCheckBox* chkGridAscii = nullptr;
    QCheckBox* chkZoomCodePoint = nullptr;
    QCheckBox* chkZoomAscii = nullptr;
    QCheckBox* chkZoomName = nullptr;
    QLineEdit* edImageWidth = nullptr;
    QLineEdit* edImageHeight = nullptr;
    QRadioButton* rbCopyPlain = nullptr;
    QRadioButton* rbCopyRtf = nullptr;
    QButtonGroup* FDoubleClickActions = nullptr;
    // Warnings
    QCheckBox* chkWarnDelete = nullptr;
    QCheckBox* chkWarnUninstall = nullptr;
    QCheckBox* chkWarnUnloadInstalled = nullptr;
    QCheckBox* chkWarnDeleteGroup = nullptr;
    QCheckBox* chkWarnInactiveCharacter = nullptr;
    QComboBox* cbUpdateReminder = nullptr;
};

} // namespace settings
