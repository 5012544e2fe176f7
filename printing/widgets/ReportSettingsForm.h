#pragma once

// "Print Options": which report, which fonts, the page's margins, headers, footers and texts,
// and the printer.

#include "printing/ReportSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace printing {

class TMarginSpinBox;

class TReportSettingsForm final : public QDialog {
    Q_OBJECT
public:
    // okCaption: "Print" or "Preview...". printer is the one Set&up... changes.
    TReportSettingsForm(QWidget* parent, const TReportSettings& settings, bool hasSelection, QPrinter& printer,
                        const QString& okCaption);

    // The settings as the controls hold them.
    TReportSettings Settings() const;
    bool SelectedFontsOnly() const;

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildTextPage();
    QWidget* BuildMarginsPage();
    QWidget* BuildHeadersPage();
    void LoadControls(const TReportSettings& settings, bool hasSelection);
    void KindChanged();
    void ReadPrinterName();
    void btnSetupClick();

    TReportSettings FSettings;
    QPrinter& FPrinter;
    QTabWidget* pcOptions = nullptr;
    std::array<QRadioButton*, 4> rbKinds{};
    QRadioButton* rbAllFonts = nullptr;
    QRadioButton* rbSelectedFonts = nullptr;
    QComboBox* cbPagesPerJob = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* imgSample = nullptr;
    QComboBox* cbLine1 = nullptr;
    QComboBox* cbLine2 = nullptr;
    QPlainTextEdit* mmParagraph = nullptr;
    TMarginSpinBox* edTop = nullptr;
    TMarginSpinBox* edBottom = nullptr;
    TMarginSpinBox* edLeft = nullptr;
    TMarginSpinBox* edRight = nullptr;
    QComboBox* cbHeaderLeft = nullptr;
    QComboBox* cbHeaderRight = nullptr;
    QCheckBox* chkHeaderLine = nullptr;
    QComboBox* cbFooterLeft = nullptr;
    QComboBox* cbFooterRight = nullptr;
    QCheckBox* chkFooterLine = nullptr;
    QLabel* lblPrinterName = nullptr;
    QPushButton* btnSetup = nullptr;
};

// The description of a report kind shown in the dialog.
QString ReportKindDescription(TReportKind kind);

} // namespace printing
