/*
 * Builds the modal Print Options dialog: four tabs (what to print, sample texts, margins, headers
 * and footers), a printer row and the OK, Cancel and Help buttons. The constructor creates every
 * page first, then LoadControls copies the given settings into the controls. KindChanged keeps the
 * description and sample picture in step with the checked report-kind button. Settings() later
 * reads the controls back onto a copy of the constructor's settings. The Set&up... button opens a
 * page setup dialog on the caller's QPrinter and then re-reads its name.
 */
#include "ReportSettingsForm.h"

#include "MarginSpinBox.h"
#include "ReportSamplePicture.h"

#include "settings/ApplicationRegistrySettings.h"
#include "settings/WindowPosition.h"
#include "support/HelpKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace printing {

namespace {

// Builds the preset choices for the two sample-line combos: letter runs, a run of punctuation and
// digits, several pangrams and a placeholder token, which stays literal text in the list. Each
// call returns a new list, so each combo owns its items.
QStringList TextLineItems()
{
    // Takes code units 0x21 through 0x40 inclusive, which is 32 characters in ascending order. The
    // loop ends when c reaches 0x41, far below the char16_t limit, so it cannot wrap.
    QString printable;
    for (char16_t c = 0x21; c <= 0x40; ++c)
        printable += QChar(c);
    return {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
            QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
            printable,
            QStringLiteral("The quick brown fox jumps over the lazy dog."),
            QStringLiteral("Jackdaws love my big sphinx of quartz."),
            QStringLiteral("Cozy lummox gives smart squid who asks for job pen."),
            QStringLiteral("How razorback-jumping frogs can level six piqued gymnasts!"),
            QStringLiteral("Pack my box with five dozen liquor jugs."),
            QStringLiteral("{Font_Name}")};
}

QStringList HeaderItems()
{
    // Preset texts offered by all four header and footer combos. The last entry shows that tokens
    // can be mixed with plain words; the user may also type any other text.
    return {QStringLiteral("{Title}"),       QStringLiteral("{Date_Time}"),
            QStringLiteral("{Date}"),        QStringLiteral("{Time}"),
            QStringLiteral("{Page_Number}"), QStringLiteral("{Number_Of_Pages}"),
            QStringLiteral("Page {Page_Number} of {Number_Of_Pages}")};
}

// The combo is editable with NoInsert, so text the user types stays only as currentText() and is
// never added to the item list. The object name comes from the given C string.
QComboBox* EditableCombo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    return combo;
}

} // namespace

// Returns the text shown under the sample picture for each of the four kinds. A value outside the
// enum falls through the switch and yields an empty string.
QString ReportKindDescription(TReportKind kind)
{
    switch (kind) {
    case TReportKind::FontInformation:
        return QStringLiteral("Prints one font per page. The page will contain basic font information, ASCII "
                              "character set and both single lines and paragraphs in different font sizes.");
    case TReportKind::CharacterSet:
        return QStringLiteral("Prints the full character set for all fonts. Depending on the size of the character "
                              "set each font can take up to several hundred pages.");
    case TReportKind::FontListing:
        return QStringLiteral("Prints several fonts per page.");
    case TReportKind::CompactFontListing:
        return QStringLiteral("Prints several fonts per page in two columns.");
    }
    return {};
}

// Builds all tabs and the bottom rows before loading values, so every control pointer exists when
// LoadControls and KindChanged use it.
TReportSettingsForm::TReportSettingsForm(QWidget* parent, const TReportSettings& settings, bool hasSelection,
                                         QPrinter& printer, const QString& okCaption)
    : QDialog(parent), FSettings(settings), FPrinter(printer)
{
    setObjectName(QStringLiteral("TReportSettingsForm"));
    setWindowTitle(QStringLiteral("Print Options"));
    auto* layout = new QVBoxLayout(this);
    pcOptions = new QTabWidget(this);
    pcOptions->setObjectName(QStringLiteral("pcOptions"));
    pcOptions->addTab(BuildGeneralPage(), QStringLiteral("General"));
    pcOptions->addTab(BuildTextPage(), QStringLiteral("Text"));
    pcOptions->addTab(BuildMarginsPage(), QStringLiteral("Margins"));
    pcOptions->addTab(BuildHeadersPage(), QStringLiteral("Headers and Footers"));
    layout->addWidget(pcOptions);

    // The printer row shows the name from FPrinter. Set&up... edits that same printer object,
    // which the caller owns.
    auto* printerBox = new QGroupBox(QStringLiteral(" Printer "), this);
    auto* printerLayout = new QHBoxLayout(printerBox);
    printerLayout->addWidget(new QLabel(QStringLiteral("Name:"), printerBox));
    lblPrinterName = new QLabel(printerBox);
    lblPrinterName->setObjectName(QStringLiteral("lblPrinterName"));
    printerLayout->addWidget(lblPrinterName, 1);
    btnSetup = new QPushButton(QStringLiteral("Set&up..."), printerBox);
    btnSetup->setObjectName(QStringLiteral("btnSetup"));
    printerLayout->addWidget(btnSetup);
    connect(btnSetup, &QPushButton::clicked, this, &TReportSettingsForm::btnSetupClick);
    layout->addWidget(printerBox);

    auto* buttons = new QDialogButtonBox(this);
    // The caption comes from the caller, but AcceptRole makes this button emit accepted(), which
    // closes the dialog through accept(). Cancel closes it through reject() in the same way.
    QPushButton* ok = buttons->addButton(okCaption, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Help opens a fixed topic and leaves the dialog open.
    connect(help, &QPushButton::clicked, this,
            [] { support::OpenHelpTopic(QStringLiteral("FM_Print_Options")); });
    layout->addWidget(buttons);

    // Order matters here. LoadControls needs every page built, and adjustSize runs after it so the
    // dialog fits the loaded description text and values.
    LoadControls(settings, hasSelection);
    ReadPrinterName();
    // Opens on the General tab.
    pcOptions->setCurrentIndex(0);
    adjustSize();
    // The dialog's position is stored under the application's base registry key plus its own
    // subkey.
    settings::RememberDialogPosition(*this, settings::TFontViewerRegistrySettings::ApplicationBaseKey()
                                                + QStringLiteral("\\Print Options Window"));
}

// Puts the kind, range and print-job groups on the left, and the sample picture and description on
// the right. The left column gets the stretch.
QWidget* TReportSettingsForm::BuildGeneralPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* what = new QGroupBox(QStringLiteral(" Print What "), page);
    auto* whatLayout = new QVBoxLayout(what);
    // Entry i of names and captions goes to rbKinds[i]. LoadControls, KindChanged and Settings
    // cast between i and TReportKind, so the order must follow the enum's underlying values 0 to
    // 3.
    const char* names[] = {"rbFontInformation", "rbCharacterSet", "rbFontListing", "rbCompactFontListing"};
    const char* captions[] = {"&Font information", "C&haracter set", "F&ont listing", "Co&mpact font listing"};
    for (std::size_t i = 0; i < rbKinds.size(); ++i) {
        rbKinds[i] = new QRadioButton(QString::fromLatin1(captions[i]), what);
        rbKinds[i]->setObjectName(QLatin1String(names[i]));
        whatLayout->addWidget(rbKinds[i]);
        // toggled fires both for the button losing the check and for the one gaining it. Acting
        // only on `on` runs KindChanged once per switch, after the new button is checked.
        connect(rbKinds[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                KindChanged();
        });
    }
    left->addWidget(what);
    // The range buttons have their own group box as parent. Qt radio buttons exclude each other
    // per parent, so the range choice never clears the report-kind choice.
    auto* range = new QGroupBox(QStringLiteral(" Range "), page);
    auto* rangeLayout = new QVBoxLayout(range);
    rbAllFonts = new QRadioButton(QStringLiteral("&All fonts"), range);
    rbAllFonts->setObjectName(QStringLiteral("rbAllFonts"));
    rbSelectedFonts = new QRadioButton(QStringLiteral("&Selected fonts"), range);
    rbSelectedFonts->setObjectName(QStringLiteral("rbSelectedFonts"));
    rangeLayout->addWidget(rbAllFonts);
    rangeLayout->addWidget(rbSelectedFonts);
    left->addWidget(range);
    auto* print = new QGroupBox(QStringLiteral(" Print "), page);
    auto* printLayout = new QVBoxLayout(print);
    auto* jobRow = new QHBoxLayout;
    jobRow->addWidget(new QLabel(QStringLiteral("Start a new print job after"), print));
    // Preset job sizes. Because the combo is editable, any other number can be typed; Settings
    // parses the text with PagesPerJobOfText.
    cbPagesPerJob = EditableCombo(print, "cbPagesPerJob",
                                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                   QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("100"),
                                   QStringLiteral("999"), QStringLiteral("9999")});
    jobRow->addWidget(cbPagesPerJob);
    jobRow->addWidget(new QLabel(QStringLiteral("pages."), print));
    printLayout->addLayout(jobRow);
    printLayout->addWidget(new QLabel(QStringLiteral("This should prevent your printer running out of memory."), print));
    left->addWidget(print);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    imgSample = new QLabel(page);
    imgSample->setObjectName(QStringLiteral("imgSample"));
    imgSample->setAlignment(Qt::AlignCenter);
    right->addWidget(imgSample);
    lblDescription = new QLabel(page);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    // Word wrap lets the label's height grow with the text. The minimum width stops it from
    // shrinking into a tall, narrow column.
    lblDescription->setMinimumWidth(180);
    right->addWidget(lblDescription);
    right->addStretch(1);
    layout->addLayout(right);
    return page;
}

// cbLine1, cbLine2 and mmParagraph each sit under a caption label. All of them start empty until
// LoadControls fills them.
QWidget* TReportSettingsForm::BuildTextPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    cbLine1 = EditableCombo(page, "cbLine1", TextLineItems());
    cbLine2 = EditableCombo(page, "cbLine2", TextLineItems());
    mmParagraph = new QPlainTextEdit(page);
    mmParagraph->setObjectName(QStringLiteral("mmParagraph"));
    // setBuddy makes the caption's & mnemonic move focus to the control below it.
    const auto add = [&](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(control);
        layout->addWidget(label);
        layout->addWidget(control);
    };
    add(QStringLiteral("&Line used with Font Information and both Font Listings:"), cbLine1);
    add(QStringLiteral("L&ine used with Font Listing:"), cbLine2);
    add(QStringLiteral("&Paragraph used with Font Information:"), mmParagraph);
    return page;
}

// Builds four margin spin boxes. Each sits in a form row with a separate "mm" label and a stretch
// that keeps the box narrow.
QWidget* TReportSettingsForm::BuildMarginsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    const auto add = [&](const QString& caption, const char* name) {
        auto* spin = new TMarginSpinBox(page);
        spin->setObjectName(QLatin1String(name));
        // QAbstractSpinBox::text() includes the suffix, and Settings parses text(). Clearing the
        // suffix leaves only the number there, while the unit is shown by the separate label.
        spin->setSuffix(QString());
        auto* row = new QHBoxLayout;
        row->addWidget(spin);
        row->addWidget(new QLabel(QStringLiteral("mm"), page));
        row->addStretch(1);
        layout->addRow(caption, row);
        return spin;
    };
    edTop = add(QStringLiteral("&Top:"), "edTop");
    edBottom = add(QStringLiteral("&Bottom:"), "edBottom");
    edLeft = add(QStringLiteral("&Left:"), "edLeft");
    edRight = add(QStringLiteral("&Right:"), "edRight");
    return page;
}

// Builds the Headers and Footers groups in the same way and adds a stretch to push them to the
// top.
QWidget* TReportSettingsForm::BuildHeadersPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // The lambda stores the widgets it creates in the reference parameters, so each call fills
    // three member pointers directly.
    const auto group = [&](const QString& caption, const char* leftName, const char* rightName, const char* lineName,
                           const QString& leftCaption, const QString& rightCaption, const QString& lineCaption,
                           QComboBox*& left, QComboBox*& right, QCheckBox*& line) {
        auto* box = new QGroupBox(caption, page);
        auto* form = new QFormLayout(box);
        left = EditableCombo(box, leftName, HeaderItems());
        right = EditableCombo(box, rightName, HeaderItems());
        line = new QCheckBox(lineCaption, box);
        line->setObjectName(QLatin1String(lineName));
        form->addRow(leftCaption, left);
        form->addRow(rightCaption, right);
        form->addRow(line);
        layout->addWidget(box);
    };
    group(QStringLiteral(" Headers "), "cbHeaderLeft", "cbHeaderRight", "chkHeaderLine", QStringLiteral("&Left:"),
          QStringLiteral("&Right:"), QStringLiteral("&Line between headers and page content"), cbHeaderLeft,
          cbHeaderRight, chkHeaderLine);
    // The footer mnemonics (e, i, n) differ from the header ones (L, R, L) so that no shortcut on
    // this page is used twice.
    group(QStringLiteral(" Footers "), "cbFooterLeft", "cbFooterRight", "chkFooterLine", QStringLiteral("L&eft:"),
          QStringLiteral("R&ight:"), QStringLiteral("Li&ne between footers and page content"), cbFooterLeft,
          cbFooterRight, chkFooterLine);
    layout->addStretch(1);
    return page;
}

// Copies each setting into its control. The kind is set first so that the description and picture
// are right before the dialog is sized.
void TReportSettingsForm::LoadControls(const TReportSettings& settings, bool hasSelection)
{
    // Precondition: the underlying value of settings.Kind must be 0 to 3, because it indexes the
    // four-element rbKinds array.
    rbKinds[static_cast<std::size_t>(settings.Kind)]->setChecked(true);
    // An explicit call, so the description and picture are set even if setChecked emitted no
    // toggled(true) signal.
    KindChanged();
    // Selected fonts is enabled only when the caller has a selection, and it is then preselected.
    // Without a selection, All fonts is checked.
    rbSelectedFonts->setEnabled(hasSelection);
    (hasSelection ? rbSelectedFonts : rbAllFonts)->setChecked(true);
    // The count is shown as decimal text; for example 25 shows "25". A value that is not a preset
    // still appears, because the combo is editable.
    cbPagesPerJob->setCurrentText(QString::number(settings.PagesPerJob));
    cbLine1->setCurrentText(settings.Line1);
    cbLine2->setCurrentText(settings.Line2);
    mmParagraph->setPlainText(settings.Paragraph);
    edTop->setValue(settings.Margins.Top);
    edBottom->setValue(settings.Margins.Bottom);
    edLeft->setValue(settings.Margins.Left);
    edRight->setValue(settings.Margins.Right);
    cbHeaderLeft->setCurrentText(settings.HeaderLeft);
    cbHeaderRight->setCurrentText(settings.HeaderRight);
    chkHeaderLine->setChecked(settings.HeaderLine);
    cbFooterLeft->setCurrentText(settings.FooterLeft);
    cbFooterRight->setCurrentText(settings.FooterRight);
    chkFooterLine->setChecked(settings.FooterLine);
}

// Finds the checked kind by index; if several are checked, the last one wins. With no kind checked
// it falls back to FontInformation, then refreshes the description and the picture.
void TReportSettingsForm::KindChanged()
{
    TReportKind kind = TReportKind::FontInformation;
    for (std::size_t i = 0; i < rbKinds.size(); ++i)
        if (rbKinds[i]->isChecked())
            kind = static_cast<TReportKind>(i);
    lblDescription->setText(ReportKindDescription(kind));
    imgSample->setPixmap(ReportSamplePicture(kind));
}

// Reads every control back. This is valid only while the controls exist, that is during the
// dialog's lifetime.
TReportSettings TReportSettingsForm::Settings() const
{
    // Starts from a copy of the constructor's settings, so fields without a control keep their
    // values. Kind also stays unchanged if no kind button is checked.
    TReportSettings settings = FSettings;
    for (std::size_t i = 0; i < rbKinds.size(); ++i)
        if (rbKinds[i]->isChecked())
            settings.Kind = static_cast<TReportKind>(i);
    settings.PagesPerJob = PagesPerJobOfText(cbPagesPerJob->currentText());
    // The typed text, not the last value the box accepted.
    settings.Margins.Top = MarginOfText(edTop->text());
    settings.Margins.Bottom = MarginOfText(edBottom->text());
    settings.Margins.Left = MarginOfText(edLeft->text());
    settings.Margins.Right = MarginOfText(edRight->text());
    settings.HeaderLeft = cbHeaderLeft->currentText();
    settings.HeaderRight = cbHeaderRight->currentText();
    settings.HeaderLine = chkHeaderLine->isChecked();
    settings.FooterLeft = cbFooterLeft->currentText();
    settings.FooterRight = cbFooterRight->currentText();
    settings.FooterLine = chkFooterLine->isChecked();
    settings.Line1 = cbLine1->currentText();
    settings.Line2 = cbLine2->currentText();
    settings.Paragraph = mmParagraph->toPlainText();
    return settings;
}

// Both checks are needed. With no selection the button is disabled, so the result is false.
bool TReportSettingsForm::SelectedFontsOnly() const
{
    return rbSelectedFonts->isEnabled() && rbSelectedFonts->isChecked();
}

// The name is shown only for native printer output. For any other output format, such as PDF, the
// label is blank.
void TReportSettingsForm::ReadPrinterName()
{
    lblPrinterName->setText(FPrinter.outputFormat() == QPrinter::NativeFormat ? FPrinter.printerName() : QString());
}

// The dialog's result is ignored. It changes FPrinter in place, so the name is re-read after every
// close, including Cancel.
void TReportSettingsForm::btnSetupClick()
{
    QPageSetupDialog setup(&FPrinter, this);
    setup.exec();
    ReadPrinterName();
}

} // namespace printing
