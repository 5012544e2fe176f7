/*
 * Creates the actions that hand work to other desktop programs and runs them: the user font folder
 * in the file manager, the selected font files in an external font editor, the help contents, the
 * user manual and the product's three web pages. The owning window supplies SelectedSourceFiles
 * and adds the actions to its menus; the actions are children of this object. Every failure goes
 * through Report, which logs it and then shows it through the replaceable ShowError callback. The
 * editor's path is looked up at construction and again on each FindFontEditor call.
 */
#include "app/DesktopCommands.h"

#include "platform/FileOperations.h"
#include "platform/Launcher.h"
#include "platform/Places.h"
#include "support/ExecutorUnit.h"
#include "support/HelpTopics.h"
#include "support/LoggerUnit.h"
#include "support/ProductAddresses.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace app {

namespace {


// The object names match those in the icon and command-rule tables, so those tables find these
// actions.
QAction* MakeAction(QObject* owner, const char* name, const QString& caption)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    return action;
}

struct TAddressItem {
    support::TProductAddress Address;
    const char* Title;
};

// Indexed by the number OpenAddress receives: 0 web site, 1 support page, 2 updates; the order
// must match the connections in the constructor.
constexpr TAddressItem kAddresses[] = {
    {support::TProductAddress::WebSite, "web site"},
    {support::TProductAddress::Support, "support page"},
    {support::TProductAddress::Updates, "news page"},
};

} // namespace

TDesktopCommands::TDesktopCommands(QWidget* owner)
    : QObject(owner)
{
    FExploreFontsFolder = MakeAction(this, "miToolsWindowsFontsFolder", QStringLiteral("Explore &Fonts Folder..."));
    FExploreFontsFolder->setShortcut(QKeySequence(Qt::Key_F6));
    // WindowShortcut lets F6 work anywhere in the window once the action has been added to a
    // widget there.
    FExploreFontsFolder->setShortcutContext(Qt::WindowShortcut);
    FOpenWithGlyphwright = MakeAction(this, "pmFontsOpenWithGlyphwright", QStringLiteral("Open &with Glyphwright..."));
    FHelpContents = MakeAction(this, "miHelpContents", QStringLiteral("&Contents"));
    FHelpContents->setShortcut(QKeySequence(Qt::Key_F1));
    FHelpContents->setShortcutContext(Qt::WindowShortcut);
    FUserManual = MakeAction(this, "miHelpUserManual", QStringLiteral("&User Manual"));
    FWebSite = MakeAction(this, "miHelpOnlineSite", QStringLiteral("&Brindlecote Web Site"));
    FOnlineSupport = MakeAction(this, "miHelpOnlineSupport", QStringLiteral("&Online Support"));
    FCheckForUpdates = MakeAction(this, "miHelpOnlineUpdates", QStringLiteral("&Check for Updates"));

    connect(FExploreFontsFolder, &QAction::triggered, this, &TDesktopCommands::RunExploreFontsFolder);
    connect(FOpenWithGlyphwright, &QAction::triggered, this, &TDesktopCommands::RunOpenWithGlyphwright);
    // An empty topic asks for the contents; a non-empty return value is the error text.
    connect(FHelpContents, &QAction::triggered, this, [this] {
        const QString error = support::ShowHelpTopic(QString());
        if (!error.isEmpty())
            Report(QStringLiteral("The help contents"), error);
    });
    connect(FUserManual, &QAction::triggered, this, &TDesktopCommands::RunUserManual);
    connect(FWebSite, &QAction::triggered, this, [this] { OpenAddress(0); });
    connect(FOnlineSupport, &QAction::triggered, this, [this] { OpenAddress(1); });
    connect(FCheckForUpdates, &QAction::triggered, this, [this] { OpenAddress(2); });

    // The default shows an error message box with a single OK button; callers may replace it after
    // construction.
    ShowError = [](const QString& message) {
        support::WideMessageBox(message, support::TMessageKind::Error, support::TMessageButtons::OK);
    };
    // Runs last, so the editor item's visibility is settled before the window shows it.
    FindFontEditor();
}

void TDesktopCommands::FindFontEditor()
{
    FFontEditorProgram = support::FontEditorProgramPath();
    // Hidden rather than disabled while no editor path is known; RunOpenWithGlyphwright also
    // returns early then.
    FOpenWithGlyphwright->setVisible(!FFontEditorProgram.isEmpty());
}

void TDesktopCommands::RunExploreFontsFolder()
{
    const QString folder = platform::places::UserFontFolder();
    // A new user has no font folder yet; the file manager opens it empty rather than failing.
    const platform::TFileResult made = platform::MakeFolders(folder);
    // A folder that cannot be created is reported, and the file manager is not started.
    if (!made.Ok()) {
        Report(QStringLiteral("The fonts folder %1").arg(folder), made.Cause);
        return;
    }
    const platform::TLaunchResult opened = platform::OpenWithDefaultProgram(folder);
    if (!opened.Started)
        Report(QStringLiteral("The fonts folder %1").arg(folder), opened.ErrorMessage);
}

void TDesktopCommands::RunOpenWithGlyphwright()
{
    if (FFontEditorProgram.isEmpty())
        return;
    QStringList files;
    if (SelectedSourceFiles)
        for (const QString& file : SelectedSourceFiles())
            if (!file.isEmpty())
                files << platform::AbsolutePath(file);
    // An unset provider, no selection or only empty names end here without a message.
    if (files.isEmpty())
        return;
    // One argument per file and no shell between: names with blanks or quotes stay whole.
    const platform::TLaunchResult started = platform::StartProgram(FFontEditorProgram, files, false);
    if (!started.Started)
        Report(QStringLiteral("Glyphwright (%1)").arg(FFontEditorProgram), started.ErrorMessage);
}

void TDesktopCommands::RunUserManual()
{
    const QString path = support::UserManualPath();
    const platform::TLaunchResult opened = platform::OpenWithDefaultProgram(path);
    if (!opened.Started)
        Report(QStringLiteral("The user manual %1").arg(path), opened.ErrorMessage);
}

void TDesktopCommands::OpenAddress(int which)
{
    // which must be 0, 1 or 2; the constructor passes only these values.
    const TAddressItem& item = kAddresses[which];
    const QString address = support::ProductAddress(item.Address);
    // An empty address is reported with the entry's title, for example "The product's support
    // page", and nothing is launched.
    if (address.isEmpty()) {
        Report(QStringLiteral("The product's %1").arg(QLatin1String(item.Title)),
               QStringLiteral("Its address is missing from addresses.ini."));
        return;
    }
    const platform::TLaunchResult opened = platform::OpenWithDefaultProgram(address);
    if (!opened.Started)
        Report(address, opened.ErrorMessage);
}

// Always logs; the dialog appears only while ShowError is set, so clearing it leaves the log as
// the only trace. Example: "The user manual /path could not be opened.", a blank line, then the
// reason.
void TDesktopCommands::Report(const QString& what, const QString& reason)
{
    support::LogError(what + QStringLiteral(" could not be opened: ") + reason);
    if (ShowError)
        ShowError(what + QStringLiteral(" could not be opened.\n\n") + reason);
}

} // namespace app
