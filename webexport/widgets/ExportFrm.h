#pragma once

// "Export Font Information Wizard": exports the faces of the current list (all or the
// selected ones) as a plain text or RTF file, to the clipboard as plain or formatted text,
// or as web pages (through the progress dialog).

#include "webexport/WebExportParameters.h"

#include <QDialog>
#include <QRgb>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace catalogue {
class TFontItem;
}

namespace webexport {

enum class TExportTarget { PlainTextFile, RtfFile, Web, ClipboardPlain, ClipboardFormatted };

class TExportForm : public QDialog {
    Q_OBJECT
public:
    enum TPage { Step1 = 0, File = 1, Web = 2, Image = 3 };

    // all: the list's faces in list order; selected: its selected faces in list order.
    TExportForm(std::vector<catalogue::TFontItem*> all, std::vector<catalogue::TFontItem*> selected,
                QWidget* parent = nullptr);

    // Step 1 shown, the range chosen by the selection, the fields from the settings.
    void LoadSettings();
    void StoreSettings();

    TExportTarget Target() const;
    TPage CurrentPage() const;
    // The web target was finished: the caller shows the progress dialog.
    bool WebFinished() const { return FWebFinished; }
    TWebExportParameters WebParameters() const;
    const std::vector<catalogue::TFontItem*>& ChosenFaces() const;

    void accept() override;

private:
    void Build();
    QWidget* BuildStep1();
    QWidget* BuildFilePage();
    QWidget* BuildWebPage();
    QWidget* BuildImagePage();
    void ShowPage(TPage page);
    void NextClick();
    void BackClick();
    void UpdateFinishEnabled();
    void BrowseFile();
    void BrowseFolder(QLineEdit* field);
    void ChooseColour(QPushButton* button, QRgb& colour);
    void ShowColour(QPushButton* button, QRgb colour);
    bool RunTextExport();

    std::vector<catalogue::TFontItem*> FAll;
    std::vector<catalogue::TFontItem*> FSelected;
    bool FWebFinished = false;
    QRgb FForeground = qRgb(0, 0, 0);
    QRgb FBackground = qRgb(255, 255, 255);

    QStackedWidget* FPages = nullptr;
    QRadioButton* rbAllFonts = nullptr;
    QRadioButton* rbSelectedFonts = nullptr;
    QRadioButton* rbPlainText = nullptr;
    QRadioButton* rbRtf = nullptr;
    QRadioButton* rbWeb = nullptr;
    QRadioButton* rbClipboardPlain = nullptr;
    QRadioButton* rbClipboardFormatted = nullptr;
    QPlainTextEdit* edCustomText = nullptr;
    QLabel* lblFileName = nullptr;
    QLineEdit* edFileName = nullptr;
    QPushButton* btnBrowseFile = nullptr;
    QLabel* lblFontSize = nullptr;
    QLineEdit* edFontSize = nullptr;
    QLineEdit* edTemplateFolder = nullptr;
    QLineEdit* edOutputFolder = nullptr;
    QComboBox* cbMaxFonts = nullptr;
    QCheckBox* chkOverwrite = nullptr;
    QLineEdit* edImageText = nullptr;
    QLineEdit* edImageWidth = nullptr;
    QLineEdit* edImageHeight = nullptr;
    QPushButton* btnForeground = nullptr;
    QPushButton* btnBackground = nullptr;
    QLineEdit* edImageFontSize = nullptr;
    QCheckBox* chkTransparent = nullptr;
    QLineEdit* edLeftMargin = nullptr;
    QCheckBox* chkOpenMainPage = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
};

// The Tools command: the wizard for the current list, then the progress dialog for the web
// target. Nothing happens without a list.
void ExportFontInformation(QWidget* parent, const std::vector<catalogue::TFontItem*>& all,
                           const std::vector<catalogue::TFontItem*>& selected);

} // namespace webexport
