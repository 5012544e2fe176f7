#include "operations/RenameFontFrm.h"
#include "support/HelpKey.h"

#include "settings/WindowPosition.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace operations {

namespace {

constexpr int kMinimumWidth = 340;

// ".ttf" of "Name.TTF"; empty without an extension.
QString LowerExtension(const QString& fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? QString() : fileName.mid(dot).toLower();
}

QString WithLowerExtension(const QString& fileName)
{
    return TRenameFontForm::WithExtension(fileName, LowerExtension(fileName));
}

QLineEdit* ReadOnlyField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    // Reached by the mouse (to copy from it), not by the dialog's first focus or Tab.
    field->setFocusPolicy(Qt::ClickFocus);
    // Read-only fields take the dialog's colour, not an edit's.
    field->setBackgroundRole(QPalette::Window);
    field->setAutoFillBackground(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
    return field;
}

} // namespace

TRenameFontForm::TRenameFontForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RenameFontForm"));
    setWindowTitle(QStringLiteral("Rename Font File"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    edFontName = ReadOnlyField(this, "edFontName");
    edFolder = ReadOnlyField(this, "edFolder");
    edFileName = new QLineEdit(this);
    edFileName->setObjectName(QStringLiteral("edFileName"));
    edFileName2 = ReadOnlyField(this, "edFileName2");
    edFileName2->setText(QStringLiteral("<PostScript Type 1 fonts only>"));
    lblFileName2 = new QLabel(QStringLiteral("File name 2:"), this);
    lblFileName2->setObjectName(QStringLiteral("lblFileName2"));
    fields->addRow(QStringLiteral("Font name:"), edFontName);
    fields->addRow(QStringLiteral("Folder:"), edFolder);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(edFileName, 1);
    btnUseFontName = new QPushButton(QStringLiteral("Use font name"), this);
    btnUseFontName->setObjectName(QStringLiteral("btnUseFontName"));
    btnUseFontName->setAutoDefault(false);
    nameRow->addWidget(btnUseFontName);
    fields->addRow(QStringLiteral("File name:"), nameRow);
    fields->addRow(lblFileName2, edFileName2);
    layout->addLayout(fields);
    // Why OK is disabled, in words; empty while the name is accepted.
    lblRefusal = new QLabel(this);
    lblRefusal->setObjectName(QStringLiteral("lblRefusal"));
    lblRefusal->setWordWrap(true);
    lblRefusal->setTextFormat(Qt::PlainText);
    QPalette refusal = lblRefusal->palette();
    refusal.setColor(QPalette::WindowText, Qt::darkRed);
    lblRefusal->setPalette(refusal);
    layout->addWidget(lblRefusal);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &TRenameFontForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { support::OpenHelpTopic(QStringLiteral("FM_Rename_Fonts")); });
    connect(edFileName, &QLineEdit::textChanged, this, &TRenameFontForm::FileNameEdited);
    connect(btnUseFontName, &QPushButton::clicked, this, &TRenameFontForm::UseFontName);

    setMinimumWidth(kMinimumWidth);
}

void TRenameFontForm::Prepare(const QString& displayName, const QString& fontFile, const QString& secondFile)
{
    FDisplayName = displayName;
    FFontFile = fontFile;
    FSecondFile = secondFile;
    edFontName->setText(displayName);
    edFolder->setText(Folder());
    edFileName->setText(WithLowerExtension(QFileInfo(fontFile).fileName()));
    const bool pair = !secondFile.isEmpty();
    lblFileName2->setVisible(pair);
    edFileName2->setVisible(pair);
    FileNameEdited();
    // The name is what the user came to change: the focus goes there, its base part selected.
    edFileName->setFocus();
    const int dot = edFileName->text().lastIndexOf(QLatin1Char('.'));
    edFileName->setSelection(0, dot > 0 ? dot : edFileName->text().size());
    // The height leaves room for a line of refusal.
    lblRefusal->setText(QStringLiteral(" "));
    adjustSize();
    setFixedHeight(sizeHint().height());
    FileNameEdited();
    settings::RememberDialogPosition(*this, settings::TFontViewerRegistrySettings::ApplicationBaseKey()
                                      + QStringLiteral("\\Rename Font File Window"));
}

bool TRenameFontForm::IsValidFileName(const QString& name)
{
    return RefusalOf(name).isEmpty();
}

QString TRenameFontForm::RefusalOf(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Enter a file name.");
    if (trimmed.contains(QLatin1Char('/')))
        return QStringLiteral("A file name cannot contain \"/\".");
    if (trimmed.contains(QChar(u'\0')))
        return QStringLiteral("A file name cannot contain a NUL character.");
    if (trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return QStringLiteral("\"%1\" cannot be a file name.").arg(trimmed);
    return QString();
}

QString TRenameFontForm::WithExtension(const QString& name, const QString& extension)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot <= 0 ? name : name.left(dot)) + extension;
}

QString TRenameFontForm::Folder() const
{
    const int slash = FFontFile.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : FFontFile.left(slash);
}

void TRenameFontForm::FileNameEdited()
{
    const QString first = edFileName->text().trimmed();
    QString refusal = RefusalOf(first);
    if (!FSecondFile.isEmpty()) {
        const QString second = WithExtension(first, LowerExtension(QFileInfo(FSecondFile).fileName()));
        edFileName2->setText(second);
        if (refusal.isEmpty())
            refusal = RefusalOf(second);
        // The two files of a pair need two names.
        if (refusal.isEmpty() && first.toUpper() == second.trimmed().toUpper())
            refusal = QStringLiteral("The two files of the font need different names.");
    }
    btnOK->setEnabled(refusal.isEmpty());
    lblRefusal->setText(refusal);
}

void TRenameFontForm::UseFontName()
{
    edFileName->setText(FDisplayName + LowerExtension(QFileInfo(FFontFile).fileName()));
    FileNameEdited();
}

void TRenameFontForm::accept()
{
    if (!btnOK->isEnabled())
        return;
    const QString folder = Folder();
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    FFontFile = prefix + edFileName->text().trimmed();
    if (!FSecondFile.isEmpty())
        FSecondFile = prefix + edFileName2->text().trimmed();
    QDialog::accept();
}

} // namespace operations
