// The main window's commands as a user meets them: every item with its caption and shortcut,
// enabled states that follow their rules as the selection changes, the font editor started
// with the selected files, the desktop commands opening their places, and an icon on every
// toolbar button of a desktop without an icon theme.

#include "app/CommandIcons.h"
#include "app/CommandRules.h"
#include "app/DesktopCommands.h"
#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/MainFrm.h"
#include "support/HelpTopics.h"
#include "catalogue/FontItem.h"
#include "platform/Places.h"
#include "settings/BaseRegistrySettings.h"
#include "support/ThemeIcons.h"

#include "IsolatedEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QWidgetAction>

#include <functional>
#include <memory>

namespace {

using app::TMainFormFM;

// Installed DejaVu Sans; tests copy it into a scratch folder, so a copy can be renamed or deleted
// without touching the installed file.
const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// Runs the event loop in 10 ms slices until done() holds or limitMs (60 s by default) has passed.
// It then returns done() once more, so a condition that turns true at the deadline still counts as
// met.
bool ServeUntil(const std::function<bool()>& done, int limitMs = 60000)
{
    QDeadlineTimer limit(limitMs);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Returns the folder commands/name under the isolated environment's scratch area. Whatever an
// earlier call left there is removed first, so each call, for example Scratch("browsed"), yields
// an empty folder.
QString Scratch(const QString& name)
{
    const QString path = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/commands/" + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// Truncates or creates the file. A failed open ends only this helper through ASSERT_TRUE, and
// nothing is written; the calling test goes on.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Takes the desktop's "open" requests instead of a browser or file manager.
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    // Makes Open the handler for the file, http and https schemes. QDesktopServices then hands
    // those URLs to this object, and no program is launched. URLs of any other scheme are not
    // caught here.
    TOpenedUrls()
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    // Drops the handlers for the three schemes, so later tests get the platform's default handling
    // again.
    ~TOpenedUrls() override
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Every URL handed to Open, in the order it was opened.
    QList<QUrl> Urls;

public slots:
    void Open(const QUrl& url) { Urls << url; }
};

// A file beside the test program, where the program looks for its shipped files first;
// removed again at the end.
class TShippedFile {
public:
    // Writes bytes to name in the folder of the running test program.
    TShippedFile(const QString& name, const QByteArray& bytes)
        : FPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name)
    {
        Write(FPath, bytes);
    }
    // Removes the file when the object goes. Copying is deleted, so only one object ever owns a
    // given path.
    ~TShippedFile() { QFile::remove(FPath); }
    TShippedFile(const TShippedFile&) = delete;
    TShippedFile& operator=(const TShippedFile&) = delete;

private:
    QString FPath;
};

class MainFormCommands : public ::testing::Test {
protected:
    // Frees the settings singleton and wipes the config home, so every window starts from default
    // settings. Then it puts a stub font editor first on PATH.
    void SetUp() override
    {
        settings::TBaseRegistrySettings::FreeInstance();
        QDir(QString::fromStdString(qmtest::IsolatedEnvironment::Global().ConfigHome())).removeRecursively();
        // The font editor: a program on PATH that writes down its arguments, one a line.
        FEditorOutput = Scratch("editor") + "/arguments.txt";
        const QString bin = Scratch("bin");
        // The stub prints each argument on a line of its own into a .part file and only then
        // renames it to arguments.txt. A test that waits for arguments.txt to exist therefore
        // never reads a half-written list. Quoting "$@" keeps an argument whole even when it holds
        // spaces or quotes.
        Write(bin + "/glyphwright", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                        FEditorOutput.toUtf8() + ".part' && mv '" + FEditorOutput.toUtf8() + ".part' '" +
                                        FEditorOutput.toUtf8() + "'\n");
        // The stub must carry the execute bit to be run as a program.
        QFile::setPermissions(bin + "/glyphwright", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // PATH as it was before the stub folder was added; TearDown and the hidden-editor test put
        // it back.
        FPath = qgetenv("PATH");
        // The stub folder goes in front, so it is found before any installed program of the same
        // name.
        qputenv("PATH", bin.toUtf8() + ':' + FPath);
    }
    void TearDown() override
    {
        // The window is destroyed before PATH is restored and the settings are freed. This leaves
        // no window behind to read either one.
        FWindow.reset();
        qputenv("PATH", FPath);
        settings::TBaseRegistrySettings::FreeInstance();
    }

    // Creates the window lazily on first use, so a test can change PATH or install URL handlers
    // before the window exists. It then waits until the active fonts are known and their thread
    // has stopped, so later checks do not race that scan. After the 60 s limit the test goes on
    // regardless.
    TMainFormFM& Window()
    {
        if (!FWindow) {
            FWindow = std::make_unique<TMainFormFM>();
            FWindow->resize(900, 700);
            FWindow->show();
            ServeUntil([this] { return FWindow->Flags().ActiveFontsKnown && !FWindow->ActiveFontsThreadRunning(); });
        }
        return *FWindow;
    }

    // The first QAction with that object name anywhere below the window, or nullptr if there is
    // none.
    QAction* Item(const char* name) { return Window().findChild<QAction*>(QLatin1String(name)); }

    // Every item that a rule governs shows what its rule says for the window's state now.
    void ExpectItemsFollowTheRules(const char* when)
    {
        // Names the moment in any failure message.
        SCOPED_TRACE(when);
        // Recomputes the enabled states first, so the checks see the current selection and not a
        // stale state.
        Window().UpdateCommandStates();
        const app::TCommandState state = Window().CommandState();
        for (const app::TCommandItems& items : app::CommandItems())
            for (const char* name : items.Names) {
                const bool expected = app::CommandEnabled(items.Command, state);
                // Several actions and menus can share one name, so every match is checked. A menu
                // is checked through its menuAction.
                for (QAction* action : Window().findChildren<QAction*>(QLatin1String(name)))
                    EXPECT_EQ(action->isEnabled(), expected) << name;
                for (QMenu* menu : Window().findChildren<QMenu*>(QLatin1String(name)))
                    EXPECT_EQ(menu->menuAction()->isEnabled(), expected) << name;
            }
    }

    // Browses a folder holding a copy of DejaVu Sans under name and selects its row.
    catalogue::TFontItem* BrowseAndSelect(const QString& name)
    {
        // Each call starts from an empty folder holding just the one copy, which is why the wait
        // below expects exactly one row.
        FBrowsed = Scratch("browsed");
        QFile::copy(kDejaVuSans, FBrowsed + QLatin1Char('/') + name);
        auto* list = Window().findChild<app::TFontListView*>(QStringLiteral("vstBrowseFonts"));
        Window().findChild<QTabWidget*>(QStringLiteral("tcFonts"))->setCurrentIndex(app::kBrowseTab);
        Window().BrowseToFolder(FBrowsed, true);
        // Waits until the browse scan has finished and its single face is listed. On timeout the
        // function returns nullptr, and callers assert on that.
        if (!ServeUntil([&] { return !Window().BrowseFontsThreadRunning() && list->Model().rowCount() == 1; }))
            return nullptr;
        list->SelectFirstRow();
        catalogue::TFontItem* face = list->Model().ItemAt(0);
        // The selection reaches the window through events, so the function waits until
        // SelectedFont is that same face.
        return ServeUntil([&] { return Window().SelectedFont() == face; }) ? face : nullptr;
    }

    std::unique_ptr<TMainFormFM> FWindow;
    // PATH as it was before SetUp changed it.
    QByteArray FPath;
    // Where the stub editor writes its arguments.
    QString FEditorOutput;
    // The folder browsed by the most recent BrowseAndSelect.
    QString FBrowsed;
};

TEST_F(MainFormCommands, ItemsHaveTheirCaptionsAndShortcuts)
{
    const struct {
        const char* Name;
        const char* Caption;
        QKeySequence Shortcut;
    } items[] = {
        {"miFileSaveAs", "Save Font &As...", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"miFilePrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"miFilePrintPreview", "Print Previe&w...", QKeySequence()},
        {"TBItem10", "E&xit", QKeySequence(QKeySequence::Quit)},
        {"miEditAddToGroup", "&Add to Group...", QKeySequence()},
        {"miEditFindCharacter", "&Find Character...", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"tbmiViewLayout", "&Layout...", QKeySequence()},
        {"acLayout1", nullptr, QKeySequence(Qt::CTRL | Qt::Key_1)},
        {"acLayout6", nullptr, QKeySequence(Qt::CTRL | Qt::Key_6)},
        {"tbmiViewColumns", "&Columns...", QKeySequence()},
        {"tbmiViewFilter", "&Filter...", QKeySequence()},
        {"tbmiViewRefresh", "&Refresh", QKeySequence(Qt::Key_F5)},
        {"miToolsExportFontInformation", "&Export Font Information...", QKeySequence()},
        {"miToolsWindowsFontsFolder", "Explore &Fonts Folder...", QKeySequence(Qt::Key_F6)},
        {"TBItem12", "&Options...", QKeySequence()},
        {"pmFontsOpenWithGlyphwright", "Open &with Glyphwright...", QKeySequence()},
        {"pmFontsEditPreviewText", "&Edit Preview Text...", QKeySequence()},
        {"miHelpContents", "&Contents", QKeySequence(Qt::Key_F1)},
        {"miHelpUserManual", "&User Manual", QKeySequence()},
        {"miHelpOnlineSite", "&Brindlecote Web Site", QKeySequence()},
        {"miHelpOnlineSupport", "&Online Support", QKeySequence()},
        {"miHelpOnlineUpdates", "&Check for Updates", QKeySequence()},
        {"miHelpAbout", "&About...", QKeySequence()},
    };
    // A null Caption, as for the acLayout items, checks only the shortcut. An empty QKeySequence
    // requires that the item has no shortcut at all.
    for (const auto& item : items) {
        const QAction* action = Item(item.Name);
        // Stops at the first missing item, since the checks that follow would dereference null.
        ASSERT_NE(action, nullptr) << item.Name;
        if (item.Caption)
            EXPECT_EQ(action->text(), QString::fromLatin1(item.Caption)) << item.Name;
        EXPECT_EQ(action->shortcut(), item.Shortcut) << item.Name;
    }

    // Each sits where a user looks for it.
    const auto menuHolds = [this](const char* menu, const char* item) {
        // Looks only under the menu bar, so a popup menu elsewhere with the same name does not
        // count. A missing menu gives false.
        const auto* found = Window().findChild<QMenuBar*>()->findChild<QMenu*>(QLatin1String(menu));
        return found && found->actions().contains(Item(item));
    };
    EXPECT_TRUE(menuHolds("miFile", "miFileSaveAs"));
    EXPECT_TRUE(menuHolds("miView", "tbmiViewColumns"));
    EXPECT_TRUE(menuHolds("miView", "tbmiViewFilter"));
    EXPECT_TRUE(menuHolds("miTools", "miToolsWindowsFontsFolder"));
    EXPECT_TRUE(menuHolds("miTools", "TBItem12"));
    for (const char* help : {"miHelpContents", "miHelpUserManual", "miHelpOnlineSite", "miHelpOnlineSupport",
                             "miHelpOnlineUpdates", "miHelpAbout"})
        EXPECT_TRUE(menuHolds("miHelp", help)) << help;
    // The font list's popup menu must offer Save As, the font editor and the preview text.
    auto* popup = Window().findChild<QMenu*>(QStringLiteral("pmFonts"));
    ASSERT_NE(popup, nullptr);
    for (const char* item : {"miFileSaveAs", "pmFontsOpenWithGlyphwright", "pmFontsEditPreviewText"})
        EXPECT_TRUE(popup->actions().contains(Item(item))) << item;
    auto* standard = Window().findChild<QToolBar*>(QStringLiteral("tbStandard"));
    for (const char* button : {"btnInstall", "btnUninstall", "btnLoad", "btnUnload", "btnSave", "btnPrint",
                               "btnPrintPreview", "btnAddToGroup", "btnMoveSelectedFonts", "btnCopySelectedFonts",
                               "btnDelete", "btnFind", "btnLayout"})
        EXPECT_NE(standard->findChild<QWidget*>(QLatin1String(button)), nullptr) << button;
}

TEST_F(MainFormCommands, EnabledStatesFollowTheRulesAsTheSelectionChanges)
{
    Window();
    ExpectItemsFollowTheRules("at start");
    // Passes unless Save As is enabled while no font is selected.
    EXPECT_FALSE(Item("miFileSaveAs")->isEnabled() && !Window().SelectedFont());

    const catalogue::TFontItem* face = BrowseAndSelect(QStringLiteral("Sans.ttf"));
    ASSERT_NE(face, nullptr);
    const app::TCommandState state = Window().CommandState();
    // With the browsed face selected, the selection, current font, rows and file-exists flags must
    // all be set.
    EXPECT_TRUE(state.Sel && state.Cur && state.Rows && state.CurFileExists);
    EXPECT_EQ(state.CurKind, face->FontKind());
    ExpectItemsFollowTheRules("a browsed font selected");
    EXPECT_TRUE(Item("miFileSaveAs")->isEnabled());
    EXPECT_TRUE(Item("pmFontsOpenWithGlyphwright")->isEnabled());
    EXPECT_TRUE(Item("miEditFindCharacter")->isEnabled());

    // Its file gone: the editor has nothing to open, and a TrueType font is still saved from
    // the engine's data.
    QFile::remove(FBrowsed + "/Sans.ttf");
    // The states are recomputed after the removal, so CurFileExists can turn false and each rule
    // is checked against that.
    ExpectItemsFollowTheRules("the selected font's file removed");
    EXPECT_FALSE(Item("pmFontsOpenWithGlyphwright")->isEnabled());

    // The Groups tab with no group selected: the rename item must follow its rule and be disabled.
    Window().findChild<QTabWidget*>(QStringLiteral("tcFonts"))->setCurrentIndex(app::kGroupsTab);
    ExpectItemsFollowTheRules("the Groups tab without a group");
    EXPECT_FALSE(Item("miFileGroupRename")->isEnabled());
}

TEST_F(MainFormCommands, FontEditorGetsEachSelectedFileAsOneArgument)
{
    // Visible because the stub editor is on PATH; FontEditorItemHiddenWithoutTheEditor checks the
    // opposite case.
    ASSERT_TRUE(Item("pmFontsOpenWithGlyphwright")->isVisible());
    // An apostrophe, double quotes and $(...) would split or expand the name if it passed through
    // a shell unquoted.
    const QString name = QStringLiteral("it's a \"Sans\" $(font).ttf");
    ASSERT_NE(BrowseAndSelect(name), nullptr);
    Window().UpdateCommandStates();
    ASSERT_TRUE(Item("pmFontsOpenWithGlyphwright")->isEnabled());
    Item("pmFontsOpenWithGlyphwright")->trigger();
    // The stub renames its output only when it has finished, so once the file exists its list is
    // complete.
    ASSERT_TRUE(ServeUntil([this] { return QFileInfo::exists(FEditorOutput); }, 20000));
    QFile output(FEditorOutput);
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    // Exactly the full path and one newline: the whole name reached the editor as a single
    // argument.
    EXPECT_EQ(QString::fromUtf8(output.readAll()), FBrowsed + QLatin1Char('/') + name + QLatin1Char('\n'));
}

TEST_F(MainFormCommands, FontEditorItemHiddenWithoutTheEditor)
{
    // PATH without the stub is set before Item creates the window lazily, so the window never sees
    // the stub.
    qputenv("PATH", FPath);
    // A real editor on this machine would make the item visible, so the check would not apply.
    if (!app::TDesktopCommands(nullptr).FontEditorProgram().isEmpty())
        GTEST_SKIP() << "a glyphwright is installed on this machine";
    EXPECT_FALSE(Item("pmFontsOpenWithGlyphwright")->isVisible());
}

TEST_F(MainFormCommands, DesktopCommandsOpenTheirPlaces)
{
    // The handler lives for the whole test and is unset when the test ends.
    TOpenedUrls opened;
    QStringList errors;
    auto* commands = Window().findChild<app::TDesktopCommands*>();
    ASSERT_NE(commands, nullptr);
    // Messages are collected instead of shown, so the test can count them.
    commands->ShowError = [&errors](const QString& message) { errors << message; };

    // A new user has no font folder yet: it is made, then shown.
    const QString fonts = platform::places::UserFontFolder();
    // Removing the folder forces the command to create it before opening it.
    QDir(fonts).removeRecursively();
    Item("miToolsWindowsFontsFolder")->trigger();
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_EQ(opened.Urls.last(), QUrl::fromLocalFile(fonts));
    EXPECT_TRUE(QFileInfo(fonts).isDir());

    // The manual and the addresses as shipped beside the program.
    {
        // Both files sit inside this block, so they are removed before the check below that looks
        // for the manual.
        const TShippedFile manual(QStringLiteral("QuillmarkManual.pdf"), "%PDF-1.4\n");
        const TShippedFile addresses(QStringLiteral("addresses.ini"),
                                     "[Addresses]\nWebSite=https://example.org/site\nSupport=https://example.org/"
                                     "support\nUpdates=javascript:alert(1)\n");
        Item("miHelpUserManual")->trigger();
        Item("miHelpOnlineSite")->trigger();
        Item("miHelpOnlineSupport")->trigger();
        // Four URLs: the fonts folder, the manual, the site and support.
        ASSERT_EQ(opened.Urls.size(), 4);
        EXPECT_EQ(opened.Urls[1], QUrl::fromLocalFile(support::UserManualPath()));
        EXPECT_TRUE(support::UserManualPath().endsWith(QLatin1String("/QuillmarkManual.pdf")));
        EXPECT_EQ(opened.Urls[2], QUrl(QStringLiteral("https://example.org/site")));
        EXPECT_EQ(opened.Urls[3], QUrl(QStringLiteral("https://example.org/support")));
        // An address that is no web address is never opened; the user is told.
        EXPECT_TRUE(errors.isEmpty());
        Item("miHelpOnlineUpdates")->trigger();
        // The count stays at 4, and the single error shows that the Updates address was refused.
        EXPECT_EQ(opened.Urls.size(), 4);
        EXPECT_EQ(errors.size(), 1);
    }
    // Without the manual the user learns why nothing opened.
    if (!QFileInfo::exists(support::UserManualPath())) {
        Item("miHelpUserManual")->trigger();
        EXPECT_EQ(opened.Urls.size(), 4);
        ASSERT_EQ(errors.size(), 2);
        EXPECT_TRUE(errors.last().contains(QLatin1String("QuillmarkManual.pdf")));
    }
}

TEST_F(MainFormCommands, EveryToolbarButtonAndTabHasAnIconWithoutAnIconTheme)
{
    // An empty theme search path and the theme name "none" leave no theme icon to resolve, so
    // every icon must come from the program's own drawings.
    QIcon::setThemeSearchPaths({Scratch("no-icon-themes")});
    QIcon::setThemeName(QStringLiteral("none"));
    for (const app::TItemIcon& item : app::ItemIcons())
        EXPECT_FALSE(support::OwnIcon(QLatin1String(item.Icon)).isNull()) << item.Icon << " has no drawing";

    Window();
    for (const QToolBar* toolbar : Window().findChildren<QToolBar*>())
        for (QAction* action : toolbar->actions()) {
            // Skips separators, hidden actions, actions with no button on the toolbar, and widget
            // actions, which carry their own widget.
            if (action->isSeparator() || !action->isVisible() || !toolbar->widgetForAction(action)
                || qobject_cast<QWidgetAction*>(action))
                continue;
            EXPECT_FALSE(action->icon().isNull()) << toolbar->objectName().toStdString() << ": "
                                                  << action->objectName().toStdString();
            // A non-null QIcon can still draw nothing, so the icon must also render a 16-pixel
            // pixmap.
            EXPECT_FALSE(action->icon().pixmap(16).isNull()) << action->objectName().toStdString();
        }
    // The drawing itself reaches the button: the Layout button (always enabled) shows the
    // blue title bars of its windows.
    auto* layout = Window().findChild<QToolBar*>(QStringLiteral("tbStandard"))->findChild<QWidget*>(QStringLiteral("btnLayout"));
    ASSERT_NE(layout, nullptr);
    const QImage button = layout->grab().toImage();
    bool blue = false;
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x) {
            const QColor pixel = button.pixelColor(x, y);
            // A pixel counts as blue when blue > 120 and red < 90; one such pixel is enough.
            blue = blue || (pixel.blue() > 120 && pixel.red() < 90);
        }
    EXPECT_TRUE(blue);

    const auto* tabs = Window().findChild<QTabWidget*>(QStringLiteral("tcFonts"));
    // Waits for the active-fonts scan and drains the event queue, so no pending update from that
    // scan is still queued when the tab icons are read.
    ServeUntil([this] { return !Window().ActiveFontsThreadRunning(); });
    QCoreApplication::processEvents();
    for (int tab = 0; tab < tabs->count(); ++tab)
        EXPECT_FALSE(tabs->tabIcon(tab).isNull()) << tab;
}

} // namespace

#include "MainFrmCommandsTest.moc"
