// Font files by drag and drop and on the clipboard, as a user moves them with the main window:
// drops onto the Browse and Group-fonts lists copy, move or link by the keys and by the right
// drag's popup, a metrics file brings its outline file, refused drops change nothing, a taken
// name is asked about, files cut in a file manager are pasted by moving them, and the Edit
// commands act where the focus is.

#include "DrawableFont.h"
#include "InstalledFontsTestSupport.h"

#include "app/EditCommands.h"
#include "app/FontCommands.h"
#include "app/FontFilesClipboard.h"
#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/MainFrm.h"
#include "app/MainFormSamples.h"
#include "characters/widgets/SamplePanel.h"
#include "groups/LocalFileUrls.h"
#include "groups/widgets/GroupTreeView.h"
#include "operations/FileTransfer.h"
#include "platform/Places.h"
#include "settings/ApplicationRegistrySettings.h"
#include "settings/BaseRegistrySettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>

#include <functional>

namespace {

using namespace qmtest;
using app::TFontListView;
using app::TMainFormFM;
using settings::TFontViewerRegistrySettings;

// Pumps the event loop in 10 ms slices until the predicate holds or the deadline passes, with a
// default limit of 30 s. The result is the predicate checked once more, so a condition met just as
// time runs out still counts as success.
bool ServeUntil(const std::function<bool()>& done, int limitMs = 30000)
{
    QDeadlineTimer limit(limitMs);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Lists plain and system entries sorted with QDir::Name, so the tests compare against lists in
// that order. The expected lists put upper case before lower, e.g. "Pair.PFM" before "Pair.pfb"
// and "Cut.PFB" before "Cut.pfm".
QStringList Names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// An unopenable file reads as the marker "<missing>" rather than as empty bytes, so a comparison
// with expected content fails with a readable value instead of matching an empty file.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes the given bytes verbatim. A failed open records a fatal failure, but the ASSERT only
// returns from this helper, not from the calling test.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Fixture that builds a fresh groups folder, source folder and browse folder under FOutside, then
// opens a real main window whose transfer dialogs are stubbed. The stubs record what would have
// been asked instead of showing modal dialogs.
class MainFormFontFiles : public InstalledFontsTest {
protected:
    // The order matters here: settings are reset and pointed at the new groups folder, and the
    // Poster group is created, all before the window is constructed. The window's first group
    // build then sees them.
    void SetUp() override
    {
        InstalledFontsTest::SetUp();
        platform::InstallInstalledFontsHive();
        if (QStandardPaths::findExecutable("fc-list").isEmpty())
            GTEST_SKIP() << "needs fc-list";
        // Drops the settings singleton so that OpenApplicationSettings starts over for this test
        // instead of reusing a previous test's values.
        settings::TBaseRegistrySettings::FreeInstance();
        TFontViewerRegistrySettings& settings = TFontViewerRegistrySettings::OpenApplicationSettings();
        settings.SetFirstRun(false);
        FGroups = FreshFolder(FOutside + "/Groups");
        // The groups folder is stored with a trailing '/', which is why OpenGroup waits for a drop
        // destination ending in "/Poster/".
        settings.SetGroupsFolder(FGroups + QLatin1Char('/'));
        FSource = FreshFolder(FOutside + "/source");
        FBrowse = FreshFolder(FOutside + "/browse");
        QDir().mkpath(FGroups + "/Poster");

        FWindow = std::make_unique<TMainFormFM>();
        FWindow->resize(900, 700);
        FWindow->show();
        FTabs = FWindow->findChild<QTabWidget*>(QStringLiteral("tcFonts"));
        FTree = FWindow->findChild<groups::TGroupTreeView*>(QStringLiteral("vstGroups"));
        FActive = FWindow->findChild<TFontListView*>(QStringLiteral("vstActiveFonts"));
        FBrowseList = FWindow->findChild<TFontListView*>(QStringLiteral("vstBrowseFonts"));
        FGroupFonts = FWindow->findChild<TFontListView*>(QStringLiteral("vstGroupFonts"));
        ASSERT_TRUE(FTabs && FTree && FActive && FBrowseList && FGroupFonts);
        // AskReplace records the destination's file name and answers with FAnswer.
        // ChooseDropAction counts the popups and returns FPopupChoice. ShowFailure collects the
        // messages so tests can assert none were shown.
        TMainFormFM::TFileTransferDialogs& dialogs = FWindow->TransferDialogs();
        dialogs.AskReplace = [this](const QString&, const QString& destination) {
            FQuestions << QFileInfo(destination).fileName();
            return FAnswer;
        };
        dialogs.ChooseDropAction = [this](const QPoint&) {
            ++FPopups;
            return FPopupChoice;
        };
        dialogs.ShowFailure = [this](const QString& message) { FFailures << message; };
        // Tests touch the tree only after at least two groups are listed, which includes Poster,
        // and after the group build has ended.
        ASSERT_TRUE(ServeUntil([this] { return FWindow->GroupList().Count() >= 2 && !FWindow->GroupBuildRunning(); }));
    }

    // The clipboard is process-wide, so clearing it first keeps files offered by one test from
    // reaching the next. The window goes before the base fixture's teardown.
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        FWindow.reset();
        InstalledFontsTest::TearDown();
    }

    // Writes a drawable TrueType font into FSource, with a single format-4 cmap segment over
    // 0x41–0x5A under platform 3, encoding 1. Every font written this way carries the same
    // PostScript name, whatever family it is given. Returns the full path.
    QString Font(const QString& fileName, const std::u16string& family)
    {
        const QString path = FSource + QLatin1Char('/') + fileName;
        sfnttest::WriteFile(QFile::encodeName(path).toStdString(),
                            cmaptest::DrawableFont(cmaptest::Cmap({{3, 1, cmaptest::Format4({{0x41, 0x5A, 0, {}}})}}),
                                                   {family, u"Regular", family, u"PosterTest-Regular"}));
        return path;
    }

    // Shows the Browse tab on FBrowse and returns once the window reports FBrowse, without a
    // trailing slash, as the drop destination and its folder scan has finished.
    void OpenBrowse()
    {
        FTabs->setCurrentIndex(app::kBrowseTab);
        FWindow->BrowseToFolder(FBrowse, true);
        ASSERT_TRUE(ServeUntil([this] { return FWindow->DropDestination() == FBrowse && !FWindow->BrowseFontsThreadRunning(); }));
    }

    // Selecting the Poster node makes the group's folder the drop destination. That destination is
    // reported with a trailing slash, unlike the Browse folder.
    void OpenGroup()
    {
        FTabs->setCurrentIndex(app::kGroupsTab);
        FTree->SelectGroup(FWindow->GroupList().Find(FGroups + "/Poster"));
        ASSERT_TRUE(ServeUntil([this] { return FWindow->DropDestination() == FGroups + "/Poster/"; }));
    }

    // Files dragged over the list (the right button down while dragging when right) and let go
    // with the keys held; true when the list took the drop.
    bool Drop(TFontListView& list, const QStringList& files, Qt::KeyboardModifiers keys, bool right = false)
    {
        // The mime data can live on the stack because sendEvent delivers each event synchronously,
        // before this function returns.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << groups::UrlOfLocalPath(file);
        data.setUrls(urls);
        const QPoint at(30, 30);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        // The button is given only to the enter and move events. The drop itself carries NoButton,
        // as when a real button is released, so the list has to remember the right button from the
        // drag move to tell that it is a right drag.
        const Qt::MouseButtons buttons = right ? Qt::RightButton : Qt::LeftButton;
        QDragEnterEvent enter(at, actions, &data, buttons, keys);
        QCoreApplication::sendEvent(list.viewport(), &enter);
        QDragMoveEvent move(at, actions, &data, buttons, keys);
        QCoreApplication::sendEvent(list.viewport(), &move);
        // A refused drag move means a real drag would never drop, so no drop event is sent.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), actions, &data, Qt::NoButton, keys);
        QCoreApplication::sendEvent(list.viewport(), &drop);
        return drop.isAccepted();
    }

    // Looks the action up by object name; the result is null when no such action exists, which
    // callers assert against.
    QAction* Action(const char* name) const { return FWindow->findChild<QAction*>(QLatin1String(name)); }

    QString FGroups;
    QString FSource;
    QString FBrowse;
    // File names of the destinations AskReplace was asked about, in order.
    QStringList FQuestions;
    QStringList FFailures;
    // The answer every replace question gets; Skip until a test sets otherwise.
    operations::TReplaceAnswer FAnswer = operations::TReplaceAnswer::Skip;
    int FPopups = 0;
    // The popup result returned for a right drag. In these tests -1 is the cancel choice and 2
    // makes a shortcut.
    int FPopupChoice = -1;
    std::unique_ptr<TMainFormFM> FWindow;
    // Non-owning pointers to widgets found in FWindow; they are valid only while FWindow lives.
    QTabWidget* FTabs = nullptr;
    groups::TGroupTreeView* FTree = nullptr;
    TFontListView* FActive = nullptr;
    TFontListView* FBrowseList = nullptr;
    TFontListView* FGroupFonts = nullptr;
};

TEST_F(MainFormFontFiles, DropsOntoTheBrowseListCopyMoveOrLinkByTheKeys)
{
    OpenBrowse();
    const QString copied = Font("Copied.ttf", u"Drop Test Copied");
    // The metrics file has an upper-case extension and its outline file a lower-case one, so the
    // pairing must ignore the case of the extension.
    Write(FSource + "/Pair.PFM", "metrics");
    Write(FSource + "/Pair.pfb", "outlines");
    // Only two files are dropped; the third, Pair.pfb, has to come along with its metrics file.
    ASSERT_TRUE(Drop(*FBrowseList, {copied, FSource + "/Pair.PFM"}, Qt::NoModifier));
    ASSERT_TRUE(ServeUntil([&] { return Names(FBrowse).size() == 3; }));
    EXPECT_EQ(Names(FBrowse), (QStringList{"Copied.ttf", "Pair.PFM", "Pair.pfb"})) << "the metrics file brings its outlines";
    EXPECT_EQ(Read(FBrowse + "/Pair.pfb"), "outlines");
    // A drop with no keys copies, so the source file stays.
    EXPECT_TRUE(QFileInfo::exists(copied));
    // The list follows the folder.
    EXPECT_TRUE(ServeUntil([&] { return FBrowseList->Model().rowCount() >= 1; }));

    const QString moved = Font("Moved.ttf", u"Drop Test Moved");
    // Shift turns the drop into a move.
    ASSERT_TRUE(Drop(*FBrowseList, {moved}, Qt::ShiftModifier));
    ASSERT_TRUE(ServeUntil([&] { return QFileInfo::exists(FBrowse + "/Moved.ttf"); }));
    EXPECT_TRUE(ServeUntil([&] { return !QFileInfo::exists(moved); }));

    const QString linked = Font("Linked.ttf", u"Drop Test Linked");
    // Ctrl+Shift links: the file arrives as a symlink named after it with ".lnk".
    ASSERT_TRUE(Drop(*FBrowseList, {linked, linked}, Qt::ControlModifier | Qt::ShiftModifier));
    ASSERT_TRUE(ServeUntil([&] { return QFileInfo(FBrowse + "/Linked.lnk").isSymLink(); }));
    // Alt links too. Since Linked.lnk is taken, this link gets a numeric suffix and lands at
    // Linked0.lnk, pointing at the source.
    ASSERT_TRUE(Drop(*FBrowseList, {linked}, Qt::AltModifier));
    ASSERT_TRUE(ServeUntil([&] { return QFileInfo(FBrowse + "/Linked0.lnk").isSymLink(); }));
    EXPECT_EQ(QFileInfo(FBrowse + "/Linked0.lnk").symLinkTarget(), linked);
    EXPECT_TRUE(FFailures.isEmpty()) << FFailures.join('\n').toStdString();
    // Left-button drops decide from the keys alone and never show the action popup.
    EXPECT_EQ(FPopups, 0);
}

TEST_F(MainFormFontFiles, RefusedDropsChangeNothing)
{
    const QString font = Font("Refused.ttf", u"Drop Test Refused");
    FTabs->setCurrentIndex(app::kActiveTab);
    EXPECT_FALSE(Drop(*FActive, {font}, Qt::NoModifier)) << "the Active list takes no files";
    FTabs->setCurrentIndex(app::kGroupsTab);
    // With no current item and no selection in the tree, there is no group and so no folder to
    // drop into.
    FTree->setCurrentItem(nullptr);
    FTree->clearSelection();
    ASSERT_TRUE(ServeUntil([&] { return !FWindow->SelectedGroup(); }));
    EXPECT_FALSE(Drop(*FGroupFonts, {font}, Qt::NoModifier)) << "no group, no folder to put it in";
    // Data without local files.
    OpenBrowse();
    // A URL that is not a local file; the list has to refuse the drag as soon as it enters.
    QMimeData web;
    web.setUrls({QUrl("https://example.org/a.ttf")});
    QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(FBrowseList->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    // Lets any queued work run before checking that no folder changed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Names(FBrowse).isEmpty());
    EXPECT_TRUE(Names(FGroups + "/Poster").isEmpty());
    EXPECT_EQ(Names(FSource), QStringList{"Refused.ttf"});
}

TEST_F(MainFormFontFiles, ARightDragOntoAGroupAsksAndMakesShortcutsOrNothing)
{
    OpenGroup();
    const QString font = Font("Poster.ttf", u"Drop Test Poster");
    // The popup stub returns the cancel choice. Drop still reports the drop as accepted, but
    // nothing is placed.
    FPopupChoice = -1;
    ASSERT_TRUE(Drop(*FGroupFonts, {font}, Qt::NoModifier, true));
    // The popup is only counted after Drop returns, so the choice is made after the drop has
    // ended.
    ASSERT_TRUE(ServeUntil([&] { return FPopups == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Names(FGroups + "/Poster").isEmpty()) << "Cancel does nothing";

    // With the right button the popup's answer decides, not the keys: Shift would move on a left
    // drag, yet choice 2 leaves a shortcut and keeps the source.
    FPopupChoice = 2;
    ASSERT_TRUE(Drop(*FGroupFonts, {font}, Qt::ShiftModifier, true));
    ASSERT_TRUE(ServeUntil([&] { return QFileInfo(FGroups + "/Poster/Poster.lnk").isSymLink(); }));
    EXPECT_EQ(FPopups, 2);
    EXPECT_TRUE(QFileInfo::exists(font));
    // The group's list shows the font through its shortcut.
    EXPECT_TRUE(ServeUntil([&] { return FGroupFonts->Model().rowCount() == 1; }));
}

TEST_F(MainFormFontFiles, DropsOntoAGroupNodeTakeTheKeysWithinWhatTheSourceOffersAfterTheDrop)
{
    FTabs->setCurrentIndex(app::kGroupsTab);
    const QString poster = FGroups + "/Poster/";
    const auto dropOnPoster = [&](const QString& file, Qt::KeyboardModifiers keys, Qt::DropActions offered,
                                  Qt::MouseButtons held) {
        QMimeData data;
        data.setUrls({groups::UrlOfLocalPath(file)});
        // Aims at the centre of the Poster node's row, so the drop lands on that group rather than
        // on the list.
        const QPoint at = FTree->visualItemRect(FTree->NodeOf(poster)).center();
        QDragEnterEvent enter(at, offered, &data, held, keys);
        QCoreApplication::sendEvent(FTree->viewport(), &enter);
        QDragMoveEvent move(at, offered, &data, held, keys);
        QCoreApplication::sendEvent(FTree->viewport(), &move);
        // As in Drop, the drop event itself carries no button.
        QDropEvent drop(QPointF(at), offered, &data, Qt::NoButton, keys);
        QCoreApplication::sendEvent(FTree->viewport(), &drop);
        return drop.isAccepted();
    };
    const Qt::DropActions all = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    // Each row gives the keys held, the actions the source offers, the button held during the
    // drag, the name expected in the group, and whether the source survives or the result is a
    // link. Loaded.ttf asks for a move that is not offered and is copied instead. Right.ttf shows
    // that a right drag onto the tree copies without asking.
    const struct {
        const char* Name;
        Qt::KeyboardModifiers Keys;
        Qt::DropActions Offered;
        Qt::MouseButtons Held;
        const char* Placed;  // the name in the group
        bool SourceStays;
        bool Link;
    } cases[] = {
        {"Moved.ttf", Qt::ShiftModifier, all, Qt::LeftButton, "Moved.ttf", false, false},
        // A Browse row of a loaded font offers no move: its file must stay where the system uses it.
        {"Loaded.ttf", Qt::ShiftModifier, Qt::CopyAction | Qt::LinkAction, Qt::LeftButton, "Loaded.ttf", true, false},
        {"Linked.ttf", Qt::ControlModifier | Qt::ShiftModifier, all, Qt::LeftButton, "Linked.lnk", true, true},
        {"Alt.ttf", Qt::AltModifier, all, Qt::LeftButton, "Alt.lnk", true, true},
        {"Copied.ttf", Qt::ControlModifier, all, Qt::LeftButton, "Copied.ttf", true, false},
        {"Right.ttf", Qt::ShiftModifier, all, Qt::RightButton, "Right.ttf", true, false},
    };
    for (const auto& row : cases) {
        // Every row writes a fresh font into FSource under the same family name.
        const QString file = Font(QLatin1String(row.Name), u"Tree Drop");
        ASSERT_TRUE(dropOnPoster(file, row.Keys, row.Offered, row.Held)) << row.Name;
        const QString placed = poster + QLatin1String(row.Placed);
        // The drop has ended before the files are touched.
        EXPECT_FALSE(QFileInfo(placed).exists() || QFileInfo(placed).isSymLink()) << row.Name;
        ASSERT_TRUE(ServeUntil([&] { return QFileInfo(placed).exists() || QFileInfo(placed).isSymLink(); })) << row.Name;
        EXPECT_EQ(QFileInfo(placed).isSymLink(), row.Link) << row.Name;
        // A move removes the source only after the copy lands, so the source's state is waited
        // for, not read at once.
        EXPECT_TRUE(ServeUntil([&] { return QFileInfo::exists(file) == row.SourceStays; })) << row.Name;
    }
    EXPECT_TRUE(FFailures.isEmpty()) << FFailures.join('\n').toStdString();
    EXPECT_EQ(FPopups, 0) << "the tree asks nothing";
}

TEST_F(MainFormFontFiles, ATakenNameIsAskedAboutAndWhatIsReplacedGoesToTheTrash)
{
    OpenBrowse();
    Write(FSource + "/Same.ttf", "new");
    Write(FBrowse + "/Same.ttf", "old");
    // With Skip, the one question about Same.ttf is answered and the old content in FBrowse stays.
    FAnswer = operations::TReplaceAnswer::Skip;
    ASSERT_TRUE(Drop(*FBrowseList, {FSource + "/Same.ttf"}, Qt::NoModifier));
    ASSERT_TRUE(ServeUntil([&] { return FQuestions.size() == 1; }));
    EXPECT_EQ(FQuestions.value(0), "Same.ttf");
    QCoreApplication::processEvents();
    EXPECT_EQ(Read(FBrowse + "/Same.ttf"), "old");

    FAnswer = operations::TReplaceAnswer::Replace;
    // A move with Replace: the new content takes the name, the source goes, and the replaced file
    // is found under the freedesktop trash layout in DataHome, Trash/files.
    ASSERT_TRUE(Drop(*FBrowseList, {FSource + "/Same.ttf"}, Qt::ShiftModifier));
    ASSERT_TRUE(ServeUntil([&] { return Read(FBrowse + "/Same.ttf") == "new"; }));
    EXPECT_TRUE(ServeUntil([&] { return !QFileInfo::exists(FSource + "/Same.ttf"); }));
    EXPECT_EQ(Read(Q(IsolatedEnvironment::Global().DataHome()) + "/Trash/files/Same.ttf"), "old");
    EXPECT_TRUE(FFailures.isEmpty()) << FFailures.join('\n').toStdString();
}

TEST_F(MainFormFontFiles, FilesCutInAFileManagerArePastedByMovingThem)
{
    OpenBrowse();
    const QString font = Font("Cut.ttf", u"Paste Test Cut");
    // Only the font and the .pfm are put on the clipboard; Cut.PFB, with its upper-case extension,
    // has to follow its metrics file.
    Write(FSource + "/Cut.pfm", "metrics");
    Write(FSource + "/Cut.PFB", "outlines");
    auto* data = new QMimeData;
    // The GNOME copied-files payload: a first line of "cut", then one encoded file URL per line.
    data->setData(app::kGnomeCopiedFilesFormat, "cut\n" + groups::UrlOfLocalPath(font).toEncoded() + "\n"
                                                    + groups::UrlOfLocalPath(FSource + "/Cut.pfm").toEncoded());
    // The clipboard takes ownership of the mime data allocated with new.
    QGuiApplication::clipboard()->setMimeData(data);
    QAction* paste = Action("miEditPaste");
    ASSERT_TRUE(paste);
    FBrowseList->setFocus();
    // Focus arrives through events, so the edit commands are refreshed on each poll until Paste
    // sees both the focused Browse list and the files on the clipboard.
    ASSERT_TRUE(ServeUntil([&] {
        FWindow->UpdateEditCommands();
        return paste->isEnabled();
    }));
    paste->trigger();
    // Checked straight after trigger: a paste from a cut has finished moving the files by the time
    // trigger returns.
    EXPECT_EQ(Names(FBrowse), (QStringList{"Cut.PFB", "Cut.pfm", "Cut.ttf"}));
    EXPECT_TRUE(Names(FSource).isEmpty()) << Names(FSource).join(' ').toStdString();
    EXPECT_FALSE(app::OffersFiles(QGuiApplication::clipboard()->mimeData())) << "what was cut is not pasted twice";

    // Not into the Active list.
    QGuiApplication::clipboard()->setMimeData(app::FontFilesData({FBrowse + "/Cut.ttf"}, app::TPreferredEffect::Copy));
    FTabs->setCurrentIndex(app::kActiveTab);
    FWindow->UpdateEditCommands();
    EXPECT_FALSE(paste->isEnabled());
}

TEST_F(MainFormFontFiles, CopyAndCutPutTheSelectedFontsFilesOnTheClipboard)
{
    Font("One.ttf", u"Copy Test One");
    Font("Two.ttf", u"Copy Test Two");
    // Browsing the source folder itself lists the two fonts, and makes the later paste target the
    // folder they already live in.
    FBrowse = FSource;
    OpenBrowse();
    ASSERT_TRUE(ServeUntil([&] { return FBrowseList->Model().rowCount() == 2; }));
    FBrowseList->setFocus();
    QAction* copy = Action("miEditCopy");
    QAction* cut = Action("miEditCut");
    QAction* selectAll = Action("miEditSelectAll");
    QAction* invert = Action("miEditInvertSelection");
    ASSERT_TRUE(copy && cut && selectAll && invert);
    FWindow->UpdateEditCommands();
    // Select All marks both rows; Invert then clears them, and a second Invert selects both again
    // for Copy and Cut.
    selectAll->trigger();
    EXPECT_EQ(FBrowseList->SelectedRowCount(), 2);
    invert->trigger();
    EXPECT_EQ(FBrowseList->SelectedRowCount(), 0);
    invert->trigger();
    // Cut waits for the enumeration of the active fonts.
    ASSERT_TRUE(ServeUntil([&] {
        FWindow->UpdateEditCommands();
        return copy->isEnabled() && cut->isEnabled();
    }));
    copy->trigger();
    app::TOfferedFiles offered = app::ReadOfferedFiles(QGuiApplication::clipboard()->mimeData());
    // Sorted because the order of the offered files is not part of what is checked.
    offered.Files.sort();
    EXPECT_EQ(offered.Files, (QStringList{FSource + "/One.ttf", FSource + "/Two.ttf"}));
    EXPECT_EQ(offered.Effect, app::TPreferredEffect::Copy);
    cut->trigger();
    // Cut replaces the clipboard's content, offering the same files with a move effect.
    EXPECT_EQ(app::ReadOfferedFiles(QGuiApplication::clipboard()->mimeData()).Effect, app::TPreferredEffect::Move);
    // Pasted into the folder they are in: nothing to do, nothing lost.
    Action("miEditPaste")->trigger();
    // Pasting a cut into the files' own folder leaves both fonts in place.
    EXPECT_EQ(Names(FSource), (QStringList{"One.ttf", "Two.ttf"}));
}

TEST_F(MainFormFontFiles, DeleteAndRenameActWhereTheFocusIs)
{
    QAction* del = Action("miEditDelete");
    ASSERT_TRUE(del);
    // The sample editor: the selected text goes.
    QPlainTextEdit* memo = FWindow->SampleViews()->Panel()->Memo();
    // The selection spans characters 0 to 5, "Quill", so deleting it leaves "mark".
    memo->setPlainText("Quillmark");
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    // The window is activated first so that focus can reach the editor; EditFocus is then polled,
    // since it follows focus changes delivered by events.
    FWindow->activateWindow();
    memo->setFocus();
    ASSERT_TRUE(ServeUntil([&] { return FWindow->EditFocus() == app::TEditFocus::SampleEditor; }));
    FWindow->UpdateEditCommands();
    ASSERT_TRUE(del->isEnabled());
    del->trigger();
    EXPECT_EQ(memo->toPlainText(), "mark");

    // The group tree: the group goes (after the question).
    bool asked = false;
    // The stub records that the question was asked and confirms it, so the delete goes ahead
    // without a dialog.
    FWindow->GroupDialogs().ConfirmDelete = [&](const QString&) {
        asked = true;
        return true;
    };
    OpenGroup();
    FTree->setFocus();
    ASSERT_TRUE(ServeUntil([&] { return FWindow->EditFocus() == app::TEditFocus::GroupTree; }));
    FWindow->UpdateEditCommands();
    ASSERT_TRUE(del->isEnabled()) << "a group of the user's may be deleted with no font row selected";
    del->trigger();
    EXPECT_TRUE(asked);
    // Deleting a group removes its folder from disk, not just its node in the tree.
    EXPECT_TRUE(ServeUntil([&] { return !QFileInfo::exists(FGroups + "/Poster"); }));
}

} // namespace
