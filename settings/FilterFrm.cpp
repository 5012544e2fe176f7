/*
 * Builds and runs the modal Filter dialog that edits one TFilterCriteria. The constructor creates
 * the font-type checkboxes and the attribute grid, keeping each control in a member, then loads
 * the given criteria through SetCriteria. Criteria reads them back from the controls, and Execute
 * hands that result to the caller only when the dialog closes with OK. Combo box items are added
 * in the same order as the enum values, so a match kind or yes/no setting moves between criteria
 * and controls as a plain index. The value editor beside each match kind is enabled only while
 * that kind is not "Don't care".
 */
#include "settings/FilterFrm.h"

#include "catalogue/FontItemTexts.h"
#include "fontfile/GeneralFontInfo.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/WindowPosition.h"
#include "support/HelpTopics.h"
#include "support/WideMessageFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace settings {

namespace {

// Nine weight items, 100 to 900 in steps of 100; WeightIndex and Criteria both depend on this
// count.
constexpr int kWeightCount = 9;
// Nine width items for width classes 1 to 9; WidthIndex and Criteria depend on this count.
constexpr int kWidthCount = 9;
constexpr QSize kTypeImageSize{10, 14};

// Builds the settings key for the dialog by appending a subkey to the application's base key.
QString FilterWindowKey()
{
    return TFontViewerRegistrySettings::ApplicationBaseKey() + QStringLiteral("\\Filter Window");
}

// The items must stay in TMatchKind order, because SetCriteria and Criteria treat the item index
// as the enum value.
QComboBox* MatchKindBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems({QStringLiteral("Don't care"), QStringLiteral("Equal To"), QStringLiteral("Greater Than"),
                   QStringLiteral("Less Than")});
    return box;
}

// The items must stay in TYesNoMatch order (0 Don't care, 1 Yes, 2 No) for the same index mapping.
QComboBox* YesNoBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems({QStringLiteral("Don't care"), QStringLiteral("Yes"), QStringLiteral("No")});
    return box;
}

QLineEdit* Edit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// A label whose mnemonic focuses buddy.
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Surrounding blanks are ignored and text that is not a whole number gives 0. For example, " 12 "
// gives 12, while "abc" or an empty field gives 0.
int NumberOf(const QLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The box item of a weight class: item i stands for (i + 1) x 100.
int WeightIndex(int weight)
{
    // Integer division drops the tens, and out-of-range values are clamped to the end items. For
    // example, 450 gives item 3 (400), 0 gives item 0 (100) and 1000 gives item 8 (900). Because
    // of this, Criteria rounds a stored 450 down to 400.
    return std::clamp(weight / 100 - 1, 0, kWeightCount - 1);
}

int WidthIndex(int widthClass)
{
    // Width class 5 gives item 4. Classes below 1 select the first item and classes above 9 select
    // the last.
    return std::clamp(widthClass - 1, 0, kWidthCount - 1);
}

} // namespace

TFilterForm::TFilterForm(const TFilterCriteria& criteria, const TTypeImageSource& typeImage, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FilterForm"));
    setWindowTitle(QStringLiteral("Filter"));
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(QStringLiteral("Filter fonts based on one or more of the following criteria:"), this);
    intro->setObjectName(QStringLiteral("lblIntroduction"));
    layout->addWidget(intro);
    // Both group builders must run before SetCriteria, because they assign the member controls it
    // dereferences.
    layout->addWidget(CreateTypeGroup(typeImage));
    layout->addWidget(CreateAttributeGroup());

    auto* buttons = new QDialogButtonBox(this);
    auto* reset = buttons->addButton(QStringLiteral("Reset &Filter"), QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("btnResetFilter"));
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    // With auto-default turned off, a focused Reset, Cancel or Help button does not take over
    // Enter, so Enter keeps triggering OK.
    for (QPushButton* button : {reset, cancel, help})
        button->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, &TFilterForm::ResetFilter);
    // OK has AcceptRole, so the box's accepted signal closes the dialog; Reset and Help are wired
    // through their own clicked signals.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TFilterForm::ShowHelp);
    layout->addWidget(buttons);

    // A match-kind change enables or disables its value editor. These boxes exist only after
    // CreateAttributeGroup has run.
    for (QComboBox* kind : {cbMatchKindWeight, cbMatchKindNumberOfGlyphs, cbMatchKindNumberOfCharacters,
                            cbMatchKindWidth, cbMatchKindUpem})
        connect(kind, &QComboBox::currentIndexChanged, this, &TFilterForm::UpdateEnabledEditors);

    // Loads the caller's criteria into the controls, and SetCriteria also sets the editors'
    // enabled state.
    SetCriteria(criteria);
    // Shrinks the dialog to the size its layout needs once every control has been filled.
    adjustSize();
    RememberDialogPosition(*this, FilterWindowKey());
}

QWidget* TFilterForm::CreateTypeGroup(const TTypeImageSource& typeImage)
{
    auto* group = new QGroupBox(QStringLiteral(" Font Type "), this);
    group->setObjectName(QStringLiteral("gbFontType"));
    auto* grid = new QGridLayout(group);
    namespace Kind = fontfile::FontKind;
    // One entry per checkbox: the member to fill, the object name, the caption with its mnemonic,
    // the kind passed to the image source, and the grid cell. The rows and columns place the types
    // in two columns.
    const struct {
        QCheckBox** box;
        const char* name;
        const char* caption;
        std::uint8_t kind;
        int row;
        int column;
    } types[] = {
        {&chkVectorFonts, "chkVectorFonts", "&Vector Fonts", Kind::Vector, 0, 0},
        {&chkRasterFonts, "chkRasterFonts", "&Raster Fonts", Kind::Raster, 1, 0},
        {&chkType1Fonts, "chkType1Fonts", "&PostScript Type 1 Fonts", Kind::PostScriptType1, 2, 0},
        {&chkTrueTypeCollections, "chkTrueTypeCollections", "Tr&ueType Font Collections", Kind::TrueTypeCollection, 3, 0},
        {&chkTrueTypeFonts, "chkTrueTypeFonts", "&TrueType Fonts", Kind::TrueType, 0, 1},
        {&chkOpenTypeTTFonts, "chkOpenTypeTTFonts", "&OpenType Fonts (TT)", Kind::OpenTypeTrueType, 1, 1},
        {&chkOpenTypePSFonts, "chkOpenTypePSFonts", "Op&enType Fonts (PS)", Kind::OpenTypePostScript, 2, 1},
    };
    for (const auto& type : types) {
        auto* box = new QCheckBox(QString::fromLatin1(type.caption), group);
        box->setObjectName(QLatin1String(type.name));
        // An empty source gives checkboxes without images.
        if (typeImage) {
            box->setIcon(typeImage(type.kind));
            box->setIconSize(kTypeImageSize);
        }
        grid->addWidget(box, type.row, type.column);
        *type.box = box;
    }
    return group;
}

QWidget* TFilterForm::CreateAttributeGroup()
{
    auto* group = new QGroupBox(QStringLiteral(" Font Attributes "), this);
    group->setObjectName(QStringLiteral("gbFontAttributes"));
    auto* grid = new QGridLayout(group);

    edFontName = Edit(group, "edFontName");
    edFontStyle = Edit(group, "edFontStyle");
    cbItalic = YesNoBox(group, "cbItalic");
    cbMatchKindWeight = MatchKindBox(group, "cbMatchKindWeight");
    cbWeight = new QComboBox(group);
    cbWeight->setObjectName(QStringLiteral("cbWeight"));
    // Item i shows the text for weight (i + 1) x 100, which matches WeightIndex.
    for (int i = 0; i < kWeightCount; ++i)
        cbWeight->addItem(catalogue::WeightText((i + 1) * 100));
    cbRegular = YesNoBox(group, "cbRegular");
    cbSymbol = YesNoBox(group, "cbSymbol");
    cbMatchKindNumberOfGlyphs = MatchKindBox(group, "cbMatchKindNumberOfGlyphs");
    edNumberOfGlyphs = Edit(group, "edNumberOfGlyphs");
    cbMatchKindNumberOfCharacters = MatchKindBox(group, "cbMatchKindNumberOfCharacters");
    edNumberOfCharacters = Edit(group, "edNumberOfCharacters");
    cbMatchKindWidth = MatchKindBox(group, "cbMatchKindWidth");
    cbWidth = new QComboBox(group);
    cbWidth->setObjectName(QStringLiteral("cbWidth"));
    for (int i = 0; i < kWidthCount; ++i)
        cbWidth->addItem(catalogue::WidthText(i + 1));
    cbMatchKindUpem = MatchKindBox(group, "cbMatchKindUpem");
    edUpem = Edit(group, "edUpem");
    edNamingFields = Edit(group, "edNamingFields");

    // Caption, the mark of the criteria that test only fonts of the TrueType family, the
    // first control, and the value beside a match kind (or nothing).
    const struct {
        const char* caption;
        bool trueTypeOnly;
        QWidget* first;
        QWidget* second;
    } rows[] = {
        {"Font n&ame includes:", false, edFontName, nullptr},
        {"Font sty&le includes:", false, edFontStyle, nullptr},
        {"&Italic:", false, cbItalic, nullptr},
        {"&Weight:", false, cbMatchKindWeight, cbWeight},
        {"R&egular:", true, cbRegular, nullptr},
        {"Sy&mbol:", true, cbSymbol, nullptr},
        {"Num&ber of glyphs:", true, cbMatchKindNumberOfGlyphs, edNumberOfGlyphs},
        {"Number of &characters:", true, cbMatchKindNumberOfCharacters, edNumberOfCharacters},
        {"Wi&dth:", true, cbMatchKindWidth, cbWidth},
        {"Unit&s per em:", true, cbMatchKindUpem, edUpem},
        {"Naming fiel&ds include:", true, edNamingFields, nullptr},
    };
    int row = 0;
    for (const auto& entry : rows) {
        // The caption's mnemonic moves focus to the row's first control.
        grid->addWidget(Caption(QString::fromLatin1(entry.caption), entry.first, group), row, 0);
        if (entry.trueTypeOnly)
            grid->addWidget(new QLabel(QStringLiteral("*"), group), row, 1);
        // A match kind with its value takes two cells. A lone line edit spans both cells so text
        // fields are wide, while a lone yes/no box stays in column 2.
        if (entry.second) {
            grid->addWidget(entry.first, row, 2);
            grid->addWidget(entry.second, row, 3);
        } else if (qobject_cast<QLineEdit*>(entry.first)) {
            grid->addWidget(entry.first, row, 2, 1, 2);
        } else {
            grid->addWidget(entry.first, row, 2);
        }
        ++row;
    }
    auto* note = new QLabel(
        QStringLiteral("* Only applies to TrueType fonts, OpenType fonts and TrueType font collections."), group);
    note->setObjectName(QStringLiteral("lblTrueTypeOnly"));
    grid->addWidget(note, row, 0, 1, 4);
    // Only the value column stretches, so extra width goes to the editors and line edits.
    grid->setColumnStretch(3, 1);
    return group;
}

// Assumes the controls built by the constructor. Enum values become combo box indexes directly.
void TFilterForm::SetCriteria(const TFilterCriteria& criteria)
{
    chkVectorFonts->setChecked(criteria.FontTypeVector);
    chkRasterFonts->setChecked(criteria.FontTypeRaster);
    chkType1Fonts->setChecked(criteria.FontTypePS);
    chkTrueTypeCollections->setChecked(criteria.FontTypeTTC);
    chkTrueTypeFonts->setChecked(criteria.FontTypeTT);
    chkOpenTypeTTFonts->setChecked(criteria.FontTypeOTTT);
    chkOpenTypePSFonts->setChecked(criteria.FontTypeOTPS);
    edFontName->setText(criteria.FontName);
    edFontStyle->setText(criteria.FontStyle);
    cbItalic->setCurrentIndex(static_cast<int>(criteria.Italic));
    cbMatchKindWeight->setCurrentIndex(static_cast<int>(criteria.MatchKindWeight));
    cbWeight->setCurrentIndex(WeightIndex(criteria.Weight));
    cbRegular->setCurrentIndex(static_cast<int>(criteria.Regular));
    cbSymbol->setCurrentIndex(static_cast<int>(criteria.Symbol));
    cbMatchKindNumberOfGlyphs->setCurrentIndex(static_cast<int>(criteria.MatchKindNumberOfGlyphs));
    edNumberOfGlyphs->setText(QString::number(criteria.NumberOfGlyphs));
    cbMatchKindNumberOfCharacters->setCurrentIndex(static_cast<int>(criteria.MatchKindNumberOfCharacters));
    edNumberOfCharacters->setText(QString::number(criteria.NumberOfCharacters));
    cbMatchKindWidth->setCurrentIndex(static_cast<int>(criteria.MatchKindWidth));
    cbWidth->setCurrentIndex(WidthIndex(criteria.Width));
    cbMatchKindUpem->setCurrentIndex(static_cast<int>(criteria.MatchKindUpem));
    edUpem->setText(QString::number(criteria.Upem));
    edNamingFields->setText(criteria.OtherNamingFields);
    // Called directly because setCurrentIndex emits no change signal when the index stays the
    // same. For example, a match kind that stays at 0 on a fresh box would otherwise leave its
    // editor enabled.
    UpdateEnabledEditors();
}

// Numbers come from NumberOf, so unreadable text is stored as 0. Weight and width are rebuilt from
// the item index, for example index 3 gives weight 400.
TFilterCriteria TFilterForm::Criteria() const
{
    TFilterCriteria criteria;
    criteria.FontTypeVector = chkVectorFonts->isChecked();
    criteria.FontTypeRaster = chkRasterFonts->isChecked();
    criteria.FontTypePS = chkType1Fonts->isChecked();
    criteria.FontTypeTTC = chkTrueTypeCollections->isChecked();
    criteria.FontTypeTT = chkTrueTypeFonts->isChecked();
    criteria.FontTypeOTTT = chkOpenTypeTTFonts->isChecked();
    criteria.FontTypeOTPS = chkOpenTypePSFonts->isChecked();
    criteria.FontName = edFontName->text();
    criteria.FontStyle = edFontStyle->text();
    // If no item is selected the index is -1, which falls outside the known values.
    criteria.Italic = YesNoMatchFromInt(cbItalic->currentIndex());
    criteria.MatchKindWeight = MatchKindFromInt(cbMatchKindWeight->currentIndex());
    criteria.Weight = (cbWeight->currentIndex() + 1) * 100;
    criteria.Regular = YesNoMatchFromInt(cbRegular->currentIndex());
    criteria.Symbol = YesNoMatchFromInt(cbSymbol->currentIndex());
    criteria.MatchKindNumberOfGlyphs = MatchKindFromInt(cbMatchKindNumberOfGlyphs->currentIndex());
    criteria.NumberOfGlyphs = NumberOf(edNumberOfGlyphs);
    criteria.MatchKindNumberOfCharacters = MatchKindFromInt(cbMatchKindNumberOfCharacters->currentIndex());
    criteria.NumberOfCharacters = NumberOf(edNumberOfCharacters);
    criteria.MatchKindWidth = MatchKindFromInt(cbMatchKindWidth->currentIndex());
    criteria.Width = cbWidth->currentIndex() + 1;
    criteria.MatchKindUpem = MatchKindFromInt(cbMatchKindUpem->currentIndex());
    criteria.Upem = NumberOf(edUpem);
    criteria.OtherNamingFields = edNamingFields->text();
    return criteria;
}

void TFilterForm::ResetFilter()
{
    // The defaults are what a reset gives: collections off, everything else shown.
    SetCriteria(TFilterCriteria());
}

void TFilterForm::UpdateEnabledEditors()
{
    // A box counts as "caring" at any index other than 0, which is "Don't care".
    const auto caring = [](const QComboBox* kind) { return kind->currentIndex() != static_cast<int>(TMatchKind::DontCare); };
    cbWeight->setEnabled(caring(cbMatchKindWeight));
    edNumberOfGlyphs->setEnabled(caring(cbMatchKindNumberOfGlyphs));
    edNumberOfCharacters->setEnabled(caring(cbMatchKindNumberOfCharacters));
    cbWidth->setEnabled(caring(cbMatchKindWidth));
    edUpem->setEnabled(caring(cbMatchKindUpem));
}

void TFilterForm::ShowHelp()
{
    // An empty result means the topic was shown; any other text is the error to report.
    const QString failure = support::ShowHelpTopic(QStringLiteral("FM_Filter_Fonts"));
    if (!failure.isEmpty())
        support::WideMessageBox(failure, support::TMessageKind::Error, support::TMessageButtons::OK);
}

bool TFilterForm::Execute(TFilterCriteria& criteria, const TTypeImageSource& typeImage, QWidget* parent)
{
    TFilterForm form(criteria, typeImage, parent);
    // The form lives on the stack and is destroyed when Execute returns, so criteria is written
    // only after an accepted exec.
    if (form.exec() != QDialog::Accepted)
        return false;
    criteria = form.Criteria();
    return true;
}

} // namespace settings
