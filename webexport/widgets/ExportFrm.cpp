/*
 * The export wizard dialog. A stacked widget holds four pages whose order matches TPage, with Back
 * and Next moving between them. Step1 chooses the faces and the target. The text targets continue
 * to File, where Finish runs RunTextExport inside the dialog. Web goes through Web and Image, and
 * Finish there only sets FWebFinished. The caller must call LoadSettings before exec, because
 * Build leaves the fields empty. accept stores the settings on either finish, and
 * ExportFontInformation runs the web export after the dialog closes.
 */
#include "ExportFrm.h"
#include "support/HelpKey.h"

#include "ExportProgressFrm.h"
#include "ExportWizardPicture.h"

#include "webexport/TextExport.h"

#include "platform/FileOperations.h"
#include "platform/Places.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/FontHelper.h"
#include "support/WideMessageFrm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace webexport {

namespace {

// Shown on both last pages, File and Image, where Next reads Finish.
const char* const kFinishNote =
    "Click Finish to start the font export; this might take several minutes. Click Back if you want to review or "
    "change any settings.";

QLabel* Note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QLineEdit* Field(const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    return field;
}

QPushButton* Button(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Trims and parses the text; for example " 20 " gives 20 and "abc" gives fallback. Negative
// numbers are accepted as typed.
int NumberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// A label with a mnemonic for its field.
QLabel* Buddy(const QString& caption, QWidget* field)
{
    // The buddy makes the ampersand key in the caption move focus to field.
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    return label;
}

QHBoxLayout* WithButton(QWidget* field, QWidget* button)
{
    auto* row = new QHBoxLayout;
    // Only the field stretches, so the button keeps its natural width.
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

} // namespace

TExportForm::TExportForm(std::vector<catalogue::TFontItem*> all, std::vector<catalogue::TFontItem*> selected,
                         QWidget* parent)
    : QDialog(parent)
    , FAll(std::move(all))
    , FSelected(std::move(selected))
{
    setObjectName(QStringLiteral("ExportForm"));
    setWindowTitle(QStringLiteral("Export Font Information Wizard"));
    setFont(support::TFontHelper::DefaultInterfaceFont());
    Build();
}

void TExportForm::Build()
{
    // CurrentPage casts the stack index to TPage, so these pages must be added in the enum's
    // order.
    FPages = new QStackedWidget(this);
    FPages->setObjectName(QStringLiteral("pcWizard"));
    FPages->addWidget(BuildStep1());
    FPages->addWidget(BuildFilePage());
    FPages->addWidget(BuildWebPage());
    FPages->addWidget(BuildImagePage());

    btnBack = Button("btnBack", QStringLiteral("< &Back"));
    btnNext = Button("btnNext", QStringLiteral("&Next >"));
    btnCancel = Button("btnCancel", QStringLiteral("Cancel"));
    btnHelp = Button("btnHelp", QStringLiteral("&Help"));
    // Enter presses Next, or Finish on the last pages.
    btnNext->setDefault(true);
    connect(btnBack, &QPushButton::clicked, this, &TExportForm::BackClick);
    connect(btnNext, &QPushButton::clicked, this, &TExportForm::NextClick);
    // Cancel bypasses the overridden accept, so nothing typed is saved.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this,
            [] { support::OpenHelpTopic(QStringLiteral("FM_Export_Wizard")); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    auto* pages = new QHBoxLayout;
    pages->addWidget(new TExportWizardPicture);
    pages->addWidget(FPages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addLayout(buttons);
    // Room for a folder path beside its Browse button.
    setMinimumWidth(640);
}

QWidget* TExportForm::BuildStep1()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsStep1"));
    rbAllFonts = new QRadioButton(QStringLiteral("&All Fonts"));
    rbAllFonts->setObjectName(QStringLiteral("rbAllFonts"));
    rbSelectedFonts = new QRadioButton(QStringLiteral("&Selected Fonts"));
    rbSelectedFonts->setObjectName(QStringLiteral("rbSelectedFonts"));
    auto* range = new QGroupBox(QStringLiteral(" Range "));
    auto* rangeLayout = new QVBoxLayout(range);
    rangeLayout->addWidget(rbAllFonts);
    rangeLayout->addWidget(rbSelectedFonts);
    // Two separate groups parented to the page keep the range and the target exclusive
    // independently of each other.
    auto* rangeGroup = new QButtonGroup(page);
    rangeGroup->addButton(rbAllFonts);
    rangeGroup->addButton(rbSelectedFonts);
    rbAllFonts->setChecked(true);

    // Each entry fills the member whose address it holds, so after the loop all five target
    // buttons exist.
    const struct {
        QRadioButton** button;
        const char* name;
        const char* caption;
    } targets[] = {
        {&rbPlainText, "rbPlainText", "&Plain Text File (TXT)"},
        {&rbRtf, "rbRtf", "&Rich Text Format File (RTF)"},
        {&rbWeb, "rbWeb", "&Web pages (HTML)"},
        {&rbClipboardPlain, "rbClipboardPlain", "Clipb&oard (Plain)"},
        {&rbClipboardFormatted, "rbClipboardFormatted", "Clipbo&ard (Formatted)"},
    };
    auto* target = new QGroupBox(QStringLiteral(" Export To "));
    auto* targetLayout = new QVBoxLayout(target);
    auto* targetGroup = new QButtonGroup(page);
    for (const auto& item : targets) {
        *item.button = new QRadioButton(QString::fromLatin1(item.caption));
        (*item.button)->setObjectName(QLatin1String(item.name));
        targetLayout->addWidget(*item.button);
        targetGroup->addButton(*item.button);
    }
    // Web is the initial target; LoadSettings does not change it.
    rbWeb->setChecked(true);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Note(QStringLiteral("This wizard will guide you through the font export process.")));
    layout->addWidget(range);
    layout->addWidget(target);
    layout->addStretch(1);
    layout->addWidget(Note(QStringLiteral("Click Next to continue with the font export, or click Cancel to exit this Wizard.")));
    return page;
}

QWidget* TExportForm::BuildFilePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsFile"));
    edCustomText = new QPlainTextEdit;
    edCustomText->setObjectName(QStringLiteral("edCustomText"));
    edFileName = Field("edFileName");
    btnBrowseFile = Button("btnBrowseFile", QStringLiteral("B&rowse..."));
    edFontSize = Field("edFontSize");
    connect(btnBrowseFile, &QPushButton::clicked, this, &TExportForm::BrowseFile);
    // Re-checks Finish while the filename is typed, so an empty name keeps it disabled for file
    // targets.
    connect(edFileName, &QLineEdit::textChanged, this, &TExportForm::UpdateFinishEnabled);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Buddy(QStringLiteral("&Export this text for each font:"), edCustomText));
    layout->addWidget(edCustomText, 1);
    lblFileName = Buddy(QStringLiteral("Se&lect the filename for the export file:"), edFileName);
    layout->addWidget(lblFileName);
    layout->addLayout(WithButton(edFileName, btnBrowseFile));
    lblFontSize = Buddy(QStringLiteral("Font &size:"), edFontSize);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(lblFontSize);
    sizeRow->addWidget(edFontSize);
    sizeRow->addStretch(1);
    layout->addLayout(sizeRow);
    layout->addWidget(Note(QString::fromLatin1(kFinishNote)));
    return page;
}

QWidget* TExportForm::BuildWebPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsWeb"));
    edTemplateFolder = Field("edTemplateFolder");
    edOutputFolder = Field("edOutputFolder");
    auto* browseTemplate = Button("btnBrowseTemplate", QStringLiteral("B&rowse..."));
    auto* browseOutput = Button("btnBrowseOutput", QStringLiteral("Br&owse..."));
    connect(browseTemplate, &QPushButton::clicked, this, [this] { BrowseFolder(edTemplateFolder); });
    connect(browseOutput, &QPushButton::clicked, this, [this] { BrowseFolder(edOutputFolder); });
    cbMaxFonts = new QComboBox;
    cbMaxFonts->setObjectName(QStringLiteral("cbMaxFonts"));
    // Editable, so any number can be typed; WebParameters parses it with 10 as the fallback.
    cbMaxFonts->setEditable(true);
    cbMaxFonts->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100"),
                          QStringLiteral("500"), QStringLiteral("1000")});
    chkOverwrite = new QCheckBox(QStringLiteral("O&verwrite existing files (.html .gif .css .ico)"));
    chkOverwrite->setObjectName(QStringLiteral("chkOverwrite"));

    auto* box = new QGroupBox(QStringLiteral(" Web Page Generation "));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(Buddy(QStringLiteral("&Select the template folder:"), edTemplateFolder));
    boxLayout->addLayout(WithButton(edTemplateFolder, browseTemplate));
    boxLayout->addWidget(Buddy(QStringLiteral("S&elect the output folder:"), edOutputFolder));
    boxLayout->addLayout(WithButton(edOutputFolder, browseOutput));
    auto* maxRow = new QHBoxLayout;
    maxRow->addWidget(Buddy(QStringLiteral("&Maximum number of fonts per page:"), cbMaxFonts));
    maxRow->addWidget(cbMaxFonts);
    maxRow->addStretch(1);
    boxLayout->addLayout(maxRow);
    boxLayout->addWidget(chkOverwrite);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch(1);
    layout->addWidget(Note(QStringLiteral("Click Next to continue with the font export.")));
    return page;
}

QWidget* TExportForm::BuildImagePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsImage"));
    edImageText = Field("edImageText");
    edImageWidth = Field("edImageWidth");
    edImageHeight = Field("edImageHeight");
    edImageFontSize = Field("edImageFontSize");
    edLeftMargin = Field("edLeftMargin");
    btnForeground = Button("btnForeground", QString());
    btnBackground = Button("btnBackground", QString());
    // The member is passed by reference, so the chosen colour is stored in FForeground or
    // FBackground as well as shown.
    connect(btnForeground, &QPushButton::clicked, this, [this] { ChooseColour(btnForeground, FForeground); });
    connect(btnBackground, &QPushButton::clicked, this, [this] { ChooseColour(btnBackground, FBackground); });
    chkTransparent = new QCheckBox(QStringLiteral("T&ransparent"));
    chkTransparent->setObjectName(QStringLiteral("chkTransparent"));
    chkOpenMainPage = new QCheckBox(QStringLiteral("Wh&en finished display in default web browser"));
    chkOpenMainPage->setObjectName(QStringLiteral("chkOpenMainPage"));

    auto* box = new QGroupBox(QStringLiteral(" Font Preview Image Generation "));
    auto* form = new QFormLayout(box);
    form->addRow(Buddy(QStringLiteral("&Text:"), edImageText), edImageText);
    form->addRow(Buddy(QStringLiteral("&Width:"), edImageWidth), edImageWidth);
    form->addRow(Buddy(QStringLiteral("&Height:"), edImageHeight), edImageHeight);
    form->addRow(Buddy(QStringLiteral("F&oreground:"), btnForeground), btnForeground);
    form->addRow(Buddy(QStringLiteral("B&ackground:"), btnBackground), btnBackground);
    form->addRow(Buddy(QStringLiteral("&Font size:"), edImageFontSize), edImageFontSize);
    form->addRow(QString(), chkTransparent);
    form->addRow(Buddy(QStringLiteral("&Left margin:"), edLeftMargin), edLeftMargin);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addWidget(chkOpenMainPage);
    layout->addStretch(1);
    layout->addWidget(Note(QString::fromLatin1(kFinishNote)));
    return page;
}

// Fills every field from the settings and shows the first page; until it runs the fields are empty
// and the colour buttons unset.
void TExportForm::LoadSettings()
{
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    // With no selection only All can be used; with more than one selected face Selected is
    // preferred; with exactly one the All choice from BuildStep1 stays.
    if (FSelected.empty()) {
        rbSelectedFonts->setEnabled(false);
        rbAllFonts->setChecked(true);
    } else if (FSelected.size() > 1) {
        rbSelectedFonts->setChecked(true);
    }
    edCustomText->setPlainText(settings.GetExportTextCustomText());
    edFontSize->setText(QString::number(settings.GetExportTextFontSize()));
    edFileName->setText(settings.GetExportTextFilename());

    const TWebExportParameters web = LoadWebExportParameters();
    edTemplateFolder->setText(web.TemplateFolder);
    edOutputFolder->setText(web.OutputFolder);
    cbMaxFonts->setEditText(QString::number(web.PageMaxNoFonts));
    chkOverwrite->setChecked(web.OverwriteFiles);
    chkOpenMainPage->setChecked(web.OpenMainPage);
    edImageText->setText(web.ImageText);
    edImageWidth->setText(QString::number(web.ImageWidth));
    edImageHeight->setText(QString::number(web.ImageHeight));
    edImageFontSize->setText(QString::number(web.ImageFontSize));
    edLeftMargin->setText(QString::number(web.ImageLeftMargin));
    chkTransparent->setChecked(web.ImageTransparent);
    FForeground = web.ImageForeground;
    FBackground = web.ImageBackground;
    ShowColour(btnForeground, FForeground);
    ShowColour(btnBackground, FBackground);
    // Goes through ShowPage so Back, Next and the Finish state match the first page.
    ShowPage(Step1);
}

void TExportForm::StoreSettings()
{
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    settings.SetExportTextCustomText(edCustomText->toPlainText());
    // Stored as clamped, so "abc" is saved as 12 and "1000" as 512.
    settings.SetExportTextFontSize(RtfFontSize(edFontSize->text()));
    settings.SetExportTextFilename(edFileName->text());
    StoreWebExportParameters(WebParameters());
}

TExportTarget TExportForm::Target() const
{
    // Web is returned when none of the other four is checked, which the default choice in
    // BuildStep1 covers.
    if (rbPlainText->isChecked())
        return TExportTarget::PlainTextFile;
    if (rbRtf->isChecked())
        return TExportTarget::RtfFile;
    if (rbClipboardPlain->isChecked())
        return TExportTarget::ClipboardPlain;
    if (rbClipboardFormatted->isChecked())
        return TExportTarget::ClipboardFormatted;
    return TExportTarget::Web;
}

TExportForm::TPage TExportForm::CurrentPage() const
{
    return static_cast<TPage>(FPages->currentIndex());
}

TWebExportParameters TExportForm::WebParameters() const
{
    TWebExportParameters p;
    p.TemplateFolder = edTemplateFolder->text();
    p.OutputFolder = edOutputFolder->text();
    // Each fallback equals the struct's default, so an unreadable field behaves as a fresh
    // setting.
    p.PageMaxNoFonts = NumberOr(cbMaxFonts->currentText(), 10);
    p.OverwriteFiles = chkOverwrite->isChecked();
    p.OpenMainPage = chkOpenMainPage->isChecked();
    p.ImageWidth = NumberOr(edImageWidth->text(), 740);
    p.ImageHeight = NumberOr(edImageHeight->text(), 80);
    p.ImageText = edImageText->text();
    p.ImageFontSize = NumberOr(edImageFontSize->text(), 36);
    p.ImageLeftMargin = NumberOr(edLeftMargin->text(), 0);
    p.ImageTransparent = chkTransparent->isChecked();
    p.ImageForeground = FForeground;
    p.ImageBackground = FBackground;
    return p;
}

const std::vector<catalogue::TFontItem*>& TExportForm::ChosenFaces() const
{
    // Returns a reference into the form, valid only while the form exists.
    return rbSelectedFonts->isChecked() ? FSelected : FAll;
}

void TExportForm::ShowPage(TPage page)
{
    FPages->setCurrentIndex(page);
    btnBack->setVisible(page != Step1);
    // File and Image end the two routes, so Next becomes Finish there.
    const bool last = page == File || page == Image;
    btnNext->setText(last ? QStringLiteral("&Finish") : QStringLiteral("&Next >"));
    if (page == File) {
        const TExportTarget target = Target();
        // RTF needs both a filename and a size, formatted clipboard only a size, plain text only a
        // filename, and plain clipboard neither.
        const bool file = target == TExportTarget::PlainTextFile || target == TExportTarget::RtfFile;
        const bool size = target == TExportTarget::RtfFile || target == TExportTarget::ClipboardFormatted;
        lblFileName->setVisible(file);
        edFileName->setVisible(file);
        btnBrowseFile->setVisible(file);
        lblFontSize->setVisible(size);
        edFontSize->setVisible(size);
    }
    // Called last so the button's enabled state matches the newly shown page.
    UpdateFinishEnabled();
}

void TExportForm::UpdateFinishEnabled()
{
    // Only the File page can block Finish; the other pages always allow Next.
    if (CurrentPage() != File) {
        btnNext->setEnabled(true);
        return;
    }
    const TExportTarget target = Target();
    const bool file = target == TExportTarget::PlainTextFile || target == TExportTarget::RtfFile;
    // Blocks Finish while a file target has a blank name; "  " counts as blank, and clipboard
    // targets are never blocked.
    btnNext->setEnabled(!file || !edFileName->text().trimmed().isEmpty());
}

void TExportForm::NextClick()
{
    switch (CurrentPage()) {
    case Step1:
        // Routes by the target chosen on Step1; the File page handles every non-web target.
        ShowPage(Target() == TExportTarget::Web ? Web : File);
        break;
    case File:
        // On failure or a declined overwrite the dialog stays open on the File page.
        if (RunTextExport())
            accept();
        break;
    case Web:
        ShowPage(Image);
        break;
    case Image:
        // Tells the caller to run the web export; the dialog itself writes nothing for Web.
        FWebFinished = true;
        accept();
        break;
    }
}

void TExportForm::BackClick()
{
    // Image goes back to Web, and both Web and File go back to Step1, their only predecessor.
    ShowPage(CurrentPage() == Image ? Web : Step1);
}

void TExportForm::accept()
{
    // Settings are stored before closing, on both the text and the web finish; Cancel goes to
    // reject and skips this.
    StoreSettings();
    QDialog::accept();
}

void TExportForm::BrowseFile()
{
    const bool rtf = Target() == TExportTarget::RtfFile;
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(rtf ? QStringList{QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("All Files (*)")}
                              : QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(rtf ? QStringLiteral("rtf") : QStringLiteral("txt"));
    // The program asks about replacing a file itself when the export runs.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Opens at the current name, so browsing again starts where the last choice was.
    if (!edFileName->text().isEmpty())
        dialog.selectFile(edFileName->text());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edFileName->setText(dialog.selectedFiles().front());
}

void TExportForm::BrowseFolder(QLineEdit* field)
{
    QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Select a folder"), field->text());
    if (folder.isEmpty())
        return;
    // Drops trailing slashes but keeps a lone "/": "/data/" becomes "/data".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    field->setText(folder);
}

void TExportForm::ShowColour(QPushButton* button, QRgb colour)
{
    button->setText(QColor(colour).name());
    // White text on dark colours, where qGray is below 128, and black otherwise, so the hex name
    // stays readable.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }")
                              .arg(QColor(colour).name(), qGray(colour) < 128 ? QStringLiteral("white")
                                                                             : QStringLiteral("black")));
}

void TExportForm::ChooseColour(QPushButton* button, QRgb& colour)
{
    const QColor chosen = QColorDialog::getColor(QColor(colour), this);
    // An invalid colour means the dialog was cancelled, so the old colour stays.
    if (!chosen.isValid())
        return;
    // rgb() is opaque, matching colours read from the settings.
    colour = chosen.rgb();
    ShowColour(button, colour);
}

bool TExportForm::RunTextExport()
{
    const TExportTarget target = Target();
    const QString text = edCustomText->toPlainText();
    const std::vector<catalogue::TFontItem*>& faces = ChosenFaces();
    const bool file = target == TExportTarget::PlainTextFile || target == TExportTarget::RtfFile;
    const QString fileName = edFileName->text().trimmed();
    if (file) {
        // Checked again here, so an empty name stops the export with a message even if this is
        // reached with the button enabled.
        if (fileName.isEmpty()) {
            support::WideMessageBox(QStringLiteral("Missing filename for export."), support::TMessageKind::Information,
                                    support::TMessageButtons::OK);
            return false;
        }
        // Answering No leaves the dialog open so the name can be changed.
        if (platform::PathEntryExists(fileName)
            && support::WideMessageBox(fileName + QStringLiteral(" already exists. Do you want to replace it?"),
                                       support::TMessageKind::Confirmation, support::TMessageButtons::YesNo)
                   != support::TMessageResult::Yes)
            return false;
    }
    // Read for every target but used only by the two RTF outputs.
    const int size = RtfFontSize(edFontSize->text());
    const QString interfaceFont = support::TFontHelper::DefaultInterfaceFont().family();
    switch (target) {
    case TExportTarget::PlainTextFile:
    case TExportTarget::RtfFile: {
        const QByteArray bytes = target == TExportTarget::RtfFile
                                     ? RtfExport(faces, text, size, interfaceFont)
                                     : PlainTextExport(faces, text, QStringLiteral("\r\n")).toUtf8();
        const platform::TFileResult written = WriteExportFile(fileName, bytes);
        if (!written.Ok()) {
            support::WideMessageBox(QStringLiteral("The export file could not be written: ") + written.Cause,
                                    support::TMessageKind::Error, support::TMessageButtons::OK);
            return false;
        }
        return true;
    }
    case TExportTarget::ClipboardPlain:
        QGuiApplication::clipboard()->setText(PlainTextExport(faces, text, QStringLiteral("\n")));
        return true;
    case TExportTarget::ClipboardFormatted: {
        // setMimeData takes ownership of the object, so it is not deleted here.
        auto* mime = new QMimeData;
        const QByteArray rtf = RtfExport(faces, text, size, interfaceFont);
        // The same RTF under both common MIME types, with plain text as well for receivers that
        // take no RTF.
        mime->setData(QStringLiteral("text/rtf"), rtf);
        mime->setData(QStringLiteral("application/rtf"), rtf);
        mime->setText(PlainTextExport(faces, text, QStringLiteral("\n")));
        QGuiApplication::clipboard()->setMimeData(mime);
        return true;
    }
    case TExportTarget::Web:
        // Web is handled by the caller after the dialog closes, so it ends in false here.
        break;
    }
    return false;
}

void ExportFontInformation(QWidget* parent, const std::vector<catalogue::TFontItem*>& all,
                           const std::vector<catalogue::TFontItem*>& selected)
{
    // LoadSettings must precede exec, because the constructor leaves every field empty.
    TExportForm form(all, selected, parent);
    form.LoadSettings();
    // Cancel and finished text exports both end here; only finishing from the Image page goes on.
    if (form.exec() != QDialog::Accepted || !form.WebFinished())
        return;
    // The web parameters and faces are read from the form after exec, while it is still in scope.
    TExportProgressForm progress(form.WebParameters(), SnapshotFaces(form.ChosenFaces()), parent);
    progress.exec();
}

} // namespace webexport
