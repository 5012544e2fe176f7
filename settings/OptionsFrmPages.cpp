// The General, Fonts, Characters and Warnings tabs of the options dialog.

#include "settings/OptionsFrm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace settings {

namespace {

// Sets the object name from a Latin-1 string and returns the same pointer with its own type, so a
// widget can be created, named and stored in one expression.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Appends a box to the page's layout, which must already exist, as Page provides. The box gets its
// own vertical layout, which AddCheck, AddRadio and the builders' casts rely on.
QGroupBox* Group(QWidget* page, const QString& caption)
{
    auto* group = new QGroupBox(caption, page);
    page->layout()->addWidget(group);
    new QVBoxLayout(group);
    return group;
}

// The box must come from Group; each new check goes below the earlier ones.
QCheckBox* AddCheck(QGroupBox* group, const char* name, const QString& caption)
{
    auto* check = Named(new QCheckBox(caption, group), name);
    group->layout()->addWidget(check);
    return check;
}

// Radios that share a group box are auto-exclusive, so each box holds one independent choice.
QRadioButton* AddRadio(QGroupBox* group, const char* name, const QString& caption)
{
    auto* radio = Named(new QRadioButton(caption, group), name);
    group->layout()->addWidget(radio);
    return radio;
}

// Parented to the dialog for now; addTab in the constructor moves the page into the tab widget.
QWidget* Page(QWidget* parent, const char* name)
{
    auto* page = Named(new QWidget(parent), name);
    new QVBoxLayout(page);
    return page;
}

// The cast relies on the QVBoxLayout from Page. The trailing stretch pushes the groups to the top,
// so it must be the page's last item.
void EndPage(QWidget* page)
{
    static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
}

} // namespace

QWidget* TOptionsForm::BuildGeneralTab()
{
    QWidget* page = Page(this, "tsGeneral");
    QGroupBox* folders = Group(page, QStringLiteral(" Folders "));
    // The grid sits inside the group's vertical layout. Labels span both columns on rows 0 and 2,
    // and each edit and its Browse button share rows 1 and 3.
    auto* grid = new QGridLayout;
    static_cast<QVBoxLayout*>(folders->layout())->addLayout(grid);

    lblGroupsFolder = Named(new QLabel(QStringLiteral("&Groups:"), folders), "lblGroupsFolder");
    edGroupsFolder = Named(new QLineEdit(folders), "edGroupsFolder");
    // The label's mnemonic moves focus to the edit.
    lblGroupsFolder->setBuddy(edGroupsFolder);
    auto* browseGroups = Named(new QPushButton(QStringLiteral("Br&owse..."), folders), "btnBrowseGroupsFolder");
    grid->addWidget(lblGroupsFolder, 0, 0, 1, 2);
    grid->addWidget(edGroupsFolder, 1, 0);
    grid->addWidget(browseGroups, 1, 1);

    auto* backupLabel = Named(new QLabel(QStringLiteral("&Backup folder for uninstalled fonts:"), folders), "lblBackupFolder");
    edBackupFolder = Named(new QLineEdit(folders), "edBackupFolder");
    backupLabel->setBuddy(edBackupFolder);
    auto* browseBackup = Named(new QPushButton(QStringLiteral("B&rowse..."), folders), "btnBrowseBackupFolder");
    grid->addWidget(backupLabel, 2, 0, 1, 2);
    grid->addWidget(edBackupFolder, 3, 0);
    grid->addWidget(browseBackup, 3, 1);
    // Each lambda passes its own edit, so one BrowseFolder serves both folder fields.
    connect(browseGroups, &QPushButton::clicked, this, [this] { BrowseFolder(edGroupsFolder); });
    connect(browseBackup, &QPushButton::clicked, this, [this] { BrowseFolder(edBackupFolder); });

    QGroupBox* formatting = Group(page, QStringLiteral(" Value Formatting "));
    // Neither radio is checked here; LoadControls checks one.
    rbDecimal = AddRadio(formatting, "rbDecimal", QStringLiteral("&Show values in decimal notation"));
    rbHexadecimal = AddRadio(formatting, "rbHexadecimal", QStringLiteral("Sho&w values in hexadecimal notation"));

    QGroupBox* toolbars = Group(page, QStringLiteral(" Toolbars "));
    chkSmallIcons = AddCheck(toolbars, "chkSmallIcons", QStringLiteral("&Use small icons"));

    QGroupBox* startClose = Group(page, QStringLiteral(" Start and Close "));
    // Both checks share one box but are independent; only radios exclude each other.
    chkMinimizeToTray = AddCheck(startClose, "chkMinimizeToTray", QStringLiteral("O&n close minimize to System Tray"));
    chkShowWelcome = AddCheck(startClose, "chkShowWelcome", QStringLiteral("On st&art show Welcome dialog"));
    EndPage(page);
    return page;
}

QWidget* TOptionsForm::BuildFontsTab()
{
    QWidget* page = Page(this, "tsFonts");
    QGroupBox* install = Group(page, QStringLiteral(" Install Fonts "));
    // The install checks map one to one onto the CopyToFontsFolder fields in LoadControls and
    // Values.
    chkCopyTrueType = AddCheck(install, "chkCopyTrueType",
                               QStringLiteral("Copy &TrueType fonts, OpenType fonts and TTC's to fonts folder"));
    chkCopyType1 = AddCheck(install, "chkCopyType1", QStringLiteral("Copy Type 1 &PostScript fonts to fonts folder"));
    chkCopyVectorRaster = AddCheck(install, "chkCopyVectorRaster", QStringLiteral("Copy Vector and Raster &fonts to fonts folder"));

    QGroupBox* advanced = Group(page, QStringLiteral(" Advanced "));
    // Four independent checks, each read back by Values into its Smart field.
    chkSmartInstall = AddCheck(advanced, "chkSmartInstall", QStringLiteral("S&mart install fonts"));
    chkSmartLoad = AddCheck(advanced, "chkSmartLoad", QStringLiteral("Sm&art load fonts"));
    chkSmartUninstall = AddCheck(advanced, "chkSmartUninstall", QStringLiteral("Sma&rt uninstall fonts"));
    chkSmartUnload = AddCheck(advanced, "chkSmartUnload", QStringLiteral("Smart &unload fonts"));

    QGroupBox* browse = Group(page, QStringLiteral(" Browse Fonts "));
    chkRestoreBrowse = AddCheck(browse, "chkRestoreBrowse", QStringLiteral("On &startup restore fonts from browse folder"));

    QGroupBox* operation = Group(page, QStringLiteral(" Fonts Operation "));
    chkAutoClose = AddCheck(operation, "chkAutoClose",
                            QStringLiteral("C&lose font operation Window after all tasks completed successfully"));
    EndPage(page);
    return page;
}

QWidget* TOptionsForm::BuildCharactersTab()
{
    QWidget* page = Page(this, "tsCharacters");
    // Grid and Zoom are separate boxes, so their code-point and ASCII checks are independent
    // settings.
    QGroupBox* grid = Group(page, QStringLiteral(" Character Grid "));
    chkGridCodePoint = AddCheck(grid, "chkGridCodePoint", QStringLiteral("&Show character code point"));
    chkGridAscii = AddCheck(grid, "chkGridAscii", QStringLiteral("Sh&ow ASCII character"));

    QGroupBox* zoom = Group(page, QStringLiteral(" Zoom "));
    chkZoomCodePoint = AddCheck(zoom, "chkZoomCodePoint", QStringLiteral("Show ch&aracter code point"));
    chkZoomAscii = AddCheck(zoom, "chkZoomAscii", QStringLiteral("Show ASCII cha&racter"));
    chkZoomName = AddCheck(zoom, "chkZoomName", QStringLiteral("Show charac&ter name"));

    QGroupBox* image = Group(page, QStringLiteral(" Copy as Image to Clipboard "));
    // A horizontal row inside the box's vertical layout holds both size edits side by side.
    auto* sizes = new QHBoxLayout;
    static_cast<QVBoxLayout*>(image->layout())->addLayout(sizes);
    auto* widthLabel = new QLabel(QStringLiteral("Image &width:"), image);
    edImageWidth = Named(new QLineEdit(image), "edImageWidth");
    widthLabel->setBuddy(edImageWidth);
    auto* heightLabel = new QLabel(QStringLiteral("Image &height:"), image);
    edImageHeight = Named(new QLineEdit(image), "edImageHeight");
    heightLabel->setBuddy(edImageHeight);
    // Each edit is capped at 80 pixels; the 16-pixel spacing separates the pairs, and the trailing
    // stretch keeps them at the left.
    for (QLineEdit* edit : {edImageWidth, edImageHeight})
        edit->setMaximumWidth(80);
    sizes->addWidget(widthLabel);
    sizes->addWidget(edImageWidth);
    sizes->addSpacing(16);
    sizes->addWidget(heightLabel);
    sizes->addWidget(edImageHeight);
    sizes->addStretch(1);

    QGroupBox* copy = Group(page, QStringLiteral(" Copy to Clipboard "));
    // These two radios live in their own box, so they exclude each other but not the double-click
    // radios.
    rbCopyPlain = AddRadio(copy, "rbCopyPlain", QStringLiteral("&Unformatted text (Plain)"));
    rbCopyRtf = AddRadio(copy, "rbCopyRtf", QStringLiteral("&Formatted text (RTF)"));

    QGroupBox* doubleClick = Group(page, QStringLiteral(" Action for double-click in Character Grid "));
    // Parented to the dialog. The ids 0, 1 and 2 are the ActionForDoubleClick values that
    // LoadControls checks and Values reads back; any other stored value checks none.
    FDoubleClickActions = new QButtonGroup(this);
    FDoubleClickActions->addButton(AddRadio(doubleClick, "rbDoubleClickSample", QStringLiteral("A&dd character to sample")), 0);
    FDoubleClickActions->addButton(
        AddRadio(doubleClick, "rbDoubleClickRtf", QStringLiteral("Add character t&o background application as formatted text (RTF)")), 1);
    FDoubleClickActions->addButton(
        AddRadio(doubleClick, "rbDoubleClickPlain",
                 QStringLiteral("Add character to &background application as unformatted text (Plain)")),
        2);
    EndPage(page);
    return page;
}

QWidget* TOptionsForm::BuildWarningsTab()
{
    QWidget* page = Page(this, "tsWarnings");
    QGroupBox* operation = Group(page, QStringLiteral(" Font Operation "));
    // Each check maps to one Warn field in LoadControls and Values.
    chkWarnDelete = AddCheck(operation, "chkWarnDelete", QStringLiteral("W&arn when deleting fonts"));
    chkWarnUninstall = AddCheck(operation, "chkWarnUninstall", QStringLiteral("&Warn when uninstalling fonts"));
    chkWarnUnloadInstalled = AddCheck(operation, "chkWarnUnloadInstalled", QStringLiteral("&Warn when unloading fonts that are installed"));
    chkWarnDeleteGroup = AddCheck(operation, "chkWarnDeleteGroup", QStringLiteral("Wa&rn when deleting a font group"));
    chkWarnInactiveCharacter = AddCheck(operation, "chkWarnInactiveCharacter",
                                        QStringLiteral("War&n when a character from an inactive font is copied or added"));

    QGroupBox* reminder = Group(page, QStringLiteral(" Update Reminder "));
    auto* row = new QHBoxLayout;
    static_cast<QVBoxLayout*>(reminder->layout())->addLayout(row);
    auto* label = new QLabel(QStringLiteral("&Show update reminder"), reminder);
    cbUpdateReminder = Named(new QComboBox(reminder), "cbUpdateReminder");
    // The item index is the stored UpdateReminder: 0 Never, 1 Once a year, 2 Twice a year, 3 Once
    // a month. A stored value outside 0..3 shows no item.
    cbUpdateReminder->addItems({QStringLiteral("Never"), QStringLiteral("Once a year"), QStringLiteral("Twice a year"),
                                QStringLiteral("Once a month")});
    // The label's mnemonic focuses the combo box.
    label->setBuddy(cbUpdateReminder);
    row->addWidget(label);
    row->addWidget(cbUpdateReminder);
    row->addStretch(1);
    EndPage(page);
    return page;
}

} // namespace settings
