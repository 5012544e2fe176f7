// The operation engine on real files in the isolated environment; what another program sees
// is asked of fc-list in its own process.

#include "InstalledFontsTestSupport.h"

#include "operations/FontRegistryUnit.h"

#include "operations/FontOperationThreadUnit.h"
#include "operations/PlaceFiles.h"
#include "platform/Places.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QStandardPaths>

#include <atomic>
#include <ostream>
#include <stdexcept>

// Status texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace qmtest;
using catalogue::TFontItem;
using operations::TFontItemPro;
using operations::TFontOperation;
using operations::TFontOperationThread;
namespace FontStatus = catalogue::FontStatus;

// An index and cache of the test's own: one configurable match, and the changes recorded.
class TTestCatalogue : public operations::TFontOperationCatalogue {
public:
    struct TState {
        std::unique_ptr<TFontItem> Match;
        bool ThrowOnMatch = false;
        QStringList Calls;
    };
    // Keeps only a reference to the fixture's state. The thread owns each catalogue object, but
    // the state outlives every run, so records and the match persist across runs within one test.
    explicit TTestCatalogue(TState& state) : FState(state) {}
    // Ignores the font being looked up and answers the single configured match, or nullptr when
    // none is set. It hands back a DetachedCopy rather than releasing the stored item, so the
    // match stays in place for later runs. When ThrowOnMatch is set it throws instead, which lets
    // a test see how an exception inside a task is handled.
    std::unique_ptr<TFontItem> MatchingFont(const TFontItem&) override
    {
        if (FState.ThrowOnMatch)
            throw std::runtime_error("index unreadable");
        return FState.Match ? operations::DetachedCopy(*FState.Match) : nullptr;
    }
    // Each record is the verb, one space, then the file path. Tests match whole strings with
    // contains and count, so this format must stay in step with them.
    void AddAsInstalled(const TFontItem& item) override { FState.Calls << "installed " + item.FontFile(); }
    void AddAsLoaded(const TFontItem& item) override { FState.Calls << "loaded " + item.FontFile(); }
    void Remove(const TFontItem& item) override { FState.Calls << "remove " + item.FontFile(); }
    // A move is recorded as the old path, then the new path, separated by single spaces. For
    // example: "moved /a/Mover.ttf /b/Mover.ttf".
    void FileMoved(const TFontItem& from, const TFontItem& to) override
    {
        FState.Calls << "moved " + from.FontFile() + " " + to.FontFile();
    }

private:
    // Owned by the fixture, not by this catalogue.
    TState& FState;
};

// Builds a task for a font with a single font file. The registry name is the family plus "
// (TrueType)", so "Marlett" becomes "Marlett (TrueType)". The font kind is 5 and the GDI type bits
// default to 4; both are passed through unchanged.
std::unique_ptr<TFontItemPro> Task(const QString& file, const QString& family = QStringLiteral("DejaVu Sans"),
                                   int gdiTypeBits = 4)
{
    auto item = std::make_unique<TFontItemPro>(family, false);
    item->SetFullName(family);
    item->SetRegistryName(family + QStringLiteral(" (TrueType)"));
    item->SetFontFile(file);
    item->SetFontKind(5);
    item->SetGdiTypeBits(gdiTypeBits);
    return item;
}

// Asks fc-list, through FcListFiles, whether it reports the file. When no listing can be obtained,
// the answer is false. A listed path matches if it is the same string or resolves to the same
// canonical path. For a file that no longer exists the canonical path is empty, so only an exact
// string match counts.
bool Listed(const QString& file)
{
    const auto files = FcListFiles();
    if (!files)
        return false;
    const QString target = QFileInfo(file).canonicalFilePath();
    for (const QString& listed : *files)
        if (listed == file || (!target.isEmpty() && QFileInfo(listed).canonicalFilePath() == target))
            return true;
    return false;
}

// Each test starts with all smart options and copying into the fonts folder turned off. A test
// enables only what it exercises.
class FontOperationEngine : public InstalledFontsTest {
protected:
    void SetUp() override
    {
        InstalledFontsTest::SetUp();
        FFont = SystemTrueTypeFont();
        // GTEST_SKIP inside SetUp ends the test before its body runs.
        if (FFont.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("fc-list")).isEmpty())
            GTEST_SKIP() << "needs fc-list and a TrueType font";
        // Removes whatever an earlier test left in the session folder, so no session state carries
        // into this test.
        QDir(platform::places::SessionFolder()).removeRecursively();
        settings::TFontViewerRegistrySettings::OpenApplicationSettings();
        // The backup folder is created beside the outside folder. It is then canonicalised to
        // remove the "..", so paths like FBackup + "/Backed.ttf" compare equal to the paths the
        // engine produces.
        FBackup = FreshFolder(FOutside + "/../backup");
        FBackup = QFileInfo(FBackup).canonicalFilePath();
        FOptions.SmartInstallFonts = FOptions.SmartUninstallFonts = false;
        FOptions.SmartLoadFonts = FOptions.SmartUnloadFonts = false;
        FOptions.CopyToFontsFolderTrueTypeAndOpenType = false;
    }

    // A copy of the real font outside every font folder; tag makes its bytes differ.
    QString OutsideCopy(const QString& name, const QByteArray& tag = {})
    {
        // Each tag gives the copy different bytes. Without a tag, two copies are identical, and
        // the engine reuses an identical file instead of numbering a new one.
        return CopyOfFont(FFont, FOutside + "/" + name, tag);
    }

    // Runs one operation on the tasks; answers the thread's final state.
    operations::TThreadState Run(TFontOperation operation, const std::vector<TFontItemPro*>& tasks,
                                 const QString& destination = {},
                                 const std::function<void(TFontOperationThread&)>& prepare = {})
    {
        // A new thread is built for every run. A new catalogue is built too, but it shares
        // FCatalogue, so Calls accumulates across runs until a test clears it.
        TFontOperationThread thread;
        thread.SetOperation(operation);
        thread.SetOptions(FOptions);
        thread.SetBackupFolder(FBackup);
        thread.SetDestinationFolder(destination);
        thread.SetTasks(tasks);
        thread.SetCatalogue(std::make_unique<TTestCatalogue>(FCatalogue));
        // The prepare callback runs after every setter and before the run starts. This lets a test
        // install callbacks such as OnFontDone or OnFontStart.
        if (prepare)
            prepare(thread);
        thread.RunSynchronously();
        // The counts are overwritten by each run, so they describe only the most recent one.
        FSucceeded = thread.SucceededCount();
        FFailed = thread.FailedCount();
        return thread.State();
    }

    // Runs a single task and returns that task's status text. The thread's final state is
    // discarded.
    QString Status(TFontOperation operation, TFontItemPro& item, const QString& destination = {})
    {
        Run(operation, {&item}, destination);
        return item.StatusText();
    }

    QString FFont;
    QString FBackup;
    operations::TFontOperationOptions FOptions;
    // The match and the recorded calls read by every catalogue this fixture creates.
    TTestCatalogue::TState FCatalogue;
    int FSucceeded = 0;
    int FFailed = 0;
};

// The copy option is on here, so installing places a copy in the user fonts folder.
TEST_F(FontOperationEngine, InstallCopiesUnderAFreeNameOrReusesAnIdenticalFile)
{
    // A different file already has the name: the copy is numbered.
    FOptions.CopyToFontsFolderTrueTypeAndOpenType = true;
    // Sample.ttf is taken by a file with different bytes. The copy therefore gets number 0, and
    // Sample.ttf becomes Sample0.ttf.
    WriteSfntFont(FUserFonts + "/Sample.ttf", u"Other Face", "other");
    const QString source = OutsideCopy("Sample.ttf");
    auto item = Task(source);
    EXPECT_EQ(Status(TFontOperation::Install, *item), "Font copied and installed in fonts folder.");
    EXPECT_TRUE(item->Succeeded());
    const QString placed = FUserFonts + "/Sample0.ttf";
    EXPECT_EQ(ReadAll(placed), ReadAll(source));
    EXPECT_TRUE(Listed(placed));
    EXPECT_TRUE(FCatalogue.Calls.contains("installed " + placed));

    // The same bytes once more: the file there is reused, nothing new is written, and the
    // text does not claim a copy.
    auto again = Task(OutsideCopy("Sample.ttf"));
    // The second OutsideCopy rewrites the same source with the same bytes. Those bytes equal
    // Sample0.ttf, so no Sample1.ttf should appear.
    EXPECT_EQ(Status(TFontOperation::Install, *again), "Succeeded");
    EXPECT_TRUE(again->Detail().contains("nothing was copied")) << again->Detail().toStdString();
    EXPECT_FALSE(QFileInfo::exists(FUserFonts + "/Sample1.ttf"));
    EXPECT_TRUE(QFileInfo::exists(source));
}

// Each case sets what the catalogue's match is flagged as, and whether it is the source file
// itself. The case then checks that the operation is refused with the matching text. For example,
// Install with flags 0 on the same file expects "This font is already active.".
TEST_F(FontOperationEngine, InstallAndLoadFollowTheMatchingFont)
{
    const QString source = OutsideCopy("Match.ttf");
    struct TCase {
        TFontOperation Operation;
        std::uint8_t MatchFlags;
        bool SameFile;
        const char* Text;
    };
    const TCase cases[] = {
        {TFontOperation::Install, FontStatus::Installed | FontStatus::Loaded, false, "A similar font is already installed."},
        {TFontOperation::Install, FontStatus::Installed | FontStatus::FileLoaded, true, "This font is already installed."},
        {TFontOperation::Install, FontStatus::Installed, false, "A similar font is already installed but not loaded."},
        {TFontOperation::Install, FontStatus::Loaded, false, "A similar font is already loaded."},
        {TFontOperation::Install, 0, false, "A similar font is already active."},
        {TFontOperation::Install, 0, true, "This font is already active."},
        {TFontOperation::Load, FontStatus::Loaded, true, "This font is already loaded."},
        {TFontOperation::Load, FontStatus::FileLoaded, false, "A similar font is already loaded."},
        {TFontOperation::Load, FontStatus::SimilarInstalled | FontStatus::Loaded, false, "A similar font is already installed."},
        {TFontOperation::Load, FontStatus::Installed, false, "A similar font is already installed but not loaded."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // The path elsewhere.ttf is never created; it only has to differ from the source.
        FCatalogue.Match = Task(c.SameFile ? source : FOutside + "/elsewhere.ttf");
        FCatalogue.Match->SetStatusFlags(c.MatchFlags);
        auto item = Task(source);
        EXPECT_EQ(Status(c.Operation, *item), c.Text);
        EXPECT_FALSE(item->Succeeded());
        // FFailed is reset by each run, so it is 1 in every iteration rather than a running total.
        EXPECT_EQ(FFailed, 1);
    }
    // A refused task leaves no record in the catalogue and is not registered with fontconfig.
    EXPECT_TRUE(FCatalogue.Calls.isEmpty());
    EXPECT_FALSE(Listed(source));
}

// This contrasts with the case table. When the match is flagged only Installed and is the same
// file, installing succeeds and the font becomes listed again. When the match is another file, the
// install is refused.
TEST_F(FontOperationEngine, InstalledButUnloadedSameFileIsRegisteredAndLoadedAgain)
{
    const QString source = OutsideCopy("Again.ttf");
    FCatalogue.Match = Task(source);
    FCatalogue.Match->SetStatusFlags(FontStatus::Installed);
    auto item = Task(source);
    EXPECT_EQ(Status(TFontOperation::Install, *item), "Succeeded");
    EXPECT_TRUE(item->Succeeded());
    EXPECT_TRUE(Listed(source));
}

TEST_F(FontOperationEngine, UninstallMovesFilesOfTheFontsFolderToTheBackupFolderOnly)
{
    // From the fonts folder: the file ends in the backup folder and nobody lists it.
    const QString installed = FUserFonts + "/Backed.ttf";
    // Puts a file straight into the user fonts folder. The assertion below confirms fontconfig
    // sees it before the uninstall.
    QFile::copy(FFont, installed);
    auto item = Task(installed);
    item->SetStatusFlags(FontStatus::Installed | FontStatus::FileLoaded);
    ASSERT_TRUE(Listed(installed));
    EXPECT_EQ(Status(TFontOperation::Uninstall, *item), "Succeeded; moved the font file to the Backup folder.");
    EXPECT_FALSE(QFileInfo::exists(installed));
    EXPECT_EQ(ReadAll(FBackup + "/Backed.ttf"), ReadAll(FFont));
    EXPECT_FALSE(Listed(installed));
    // The backup folder is not a font folder, so the moved file must not be listed there.
    EXPECT_FALSE(Listed(FBackup + "/Backed.ttf"));
    EXPECT_TRUE(FCatalogue.Calls.contains("remove " + installed));

    // Installed from elsewhere (a link): the link goes, the file stays.
    const QString outside = OutsideCopy("Linked.ttf");
    auto linked = Task(outside);
    ASSERT_EQ(Status(TFontOperation::Install, *linked), "Succeeded");
    ASSERT_TRUE(Listed(outside));
    auto toUninstall = Task(outside);
    toUninstall->SetStatusFlags(FontStatus::Installed | FontStatus::FileLoaded);
    EXPECT_EQ(Status(TFontOperation::Uninstall, *toUninstall), "Succeeded");
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_FALSE(Listed(outside));
}

TEST_F(FontOperationEngine, LoadAndUnloadForTheSession)
{
    const QString source = OutsideCopy("Session.ttf");
    auto item = Task(source);
    EXPECT_EQ(Status(TFontOperation::Load, *item), "Succeeded");
    EXPECT_TRUE(Listed(source));
    EXPECT_TRUE(FCatalogue.Calls.contains("loaded " + source));
    EXPECT_EQ(Status(TFontOperation::Unload, *item), "Succeeded");
    EXPECT_FALSE(Listed(source));
    // Not held by the session: still a success, and the cache forgets it.
    FCatalogue.Calls.clear();
    EXPECT_EQ(Status(TFontOperation::Unload, *item), "Succeeded");
    EXPECT_TRUE(FCatalogue.Calls.contains("remove " + source));
    // A missing file is named.
    auto missing = Task(FOutside + "/gone.ttf");
    // The failure text includes the full missing path.
    EXPECT_EQ(Status(TFontOperation::Unload, *missing),
              "Failed to unload because the font file " + FOutside + "/gone.ttf not found.");
}

TEST_F(FontOperationEngine, DeleteGoesToTheTrashAndAShortcutDeleteOnlyRemovesTheLink)
{
    // The trash lives under the isolated environment's data home.
    const QString trash = Q(IsolatedEnvironment::Global().DataHome()) + "/Trash/files";
    const QString source = OutsideCopy("Doomed.ttf");
    auto item = Task(source);
    EXPECT_EQ(Status(TFontOperation::Delete, *item), "Succeeded");
    EXPECT_FALSE(QFileInfo::exists(source));
    QDir trashDir(trash);
    // Matched by pattern, so a renamed entry in the trash still counts.
    EXPECT_FALSE(trashDir.entryList({"Doomed*.ttf"}, QDir::Files).isEmpty());

    // A shortcut here is a symbolic link with a .lnk name. The task names the target as its file
    // and the link as its shortcut path.
    const QString target = OutsideCopy("Target.ttf");
    const QString link = FOutside + "/Target.lnk";
    ASSERT_TRUE(QFile::link(target, link));
    auto shortcut = Task(target);
    shortcut->SetViaShortcut(true);
    shortcut->SetShortcutPath(link);
    EXPECT_EQ(Status(TFontOperation::Delete, *shortcut), "Succeeded");
    // isSymLink is false once the link itself has been removed.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(FontOperationEngine, MoveCopyAndShortcutsToFolders)
{
    const QString source = OutsideCopy("Mover.ttf");
    auto item = Task(source);
    // The source already lies in FOutside, so the move is refused and the file stays put.
    EXPECT_EQ(Status(TFontOperation::Move, *item, FOutside), "This font is already located in the destination folder.");
    EXPECT_TRUE(QFileInfo::exists(source));

    const QString other = FreshFolder(FOutside + "/other");
    EXPECT_EQ(Status(TFontOperation::Copy, *item, other), "Font copied to the destination folder.");
    EXPECT_EQ(ReadAll(other + "/Mover.ttf"), ReadAll(source));
    // Copying the same bytes a second time reuses the file already in place.
    EXPECT_EQ(Status(TFontOperation::Copy, *item, other), "Font copied to the destination folder.");
    EXPECT_FALSE(QFileInfo::exists(other + "/Mover0.ttf")) << "an identical file is reused";

    const QString third = FreshFolder(FOutside + "/third");
    EXPECT_EQ(Status(TFontOperation::Move, *item, third), "Font moved to the destination folder.");
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_TRUE(QFileInfo::exists(third + "/Mover.ttf"));
    // The move is recorded from the old path to the new path, letting the catalogue follow the
    // file.
    EXPECT_TRUE(FCatalogue.Calls.contains("moved " + source + " " + third + "/Mover.ttf"));

    auto moved = Task(third + "/Mover.ttf");
    EXPECT_EQ(Status(TFontOperation::CreateShortcut, *moved, other), "Shortcut created in the destination folder.");
    // Unlike identical files, a second shortcut is not reused. It gets the numbered name
    // Mover0.lnk, with the same target.
    EXPECT_EQ(Status(TFontOperation::CreateShortcut, *moved, other), "Shortcut created in the destination folder.");
    EXPECT_EQ(QFileInfo(other + "/Mover.lnk").symLinkTarget(), third + "/Mover.ttf");
    EXPECT_EQ(QFileInfo(other + "/Mover0.lnk").symLinkTarget(), third + "/Mover.ttf");

    // An empty file path gives each operation its own "source file is unknown" text.
    auto unknown = Task(QString());
    EXPECT_EQ(Status(TFontOperation::Move, *unknown, other),
              "Could not move the font to the destination folder, because the source file is unknown.");
    EXPECT_EQ(Status(TFontOperation::Copy, *unknown, other),
              "Could not copy the font to the destination folder, because the source file is unknown.");
    EXPECT_EQ(Status(TFontOperation::CreateShortcut, *unknown, other),
              "Could not create shortcut, because the source file is unknown.");
    // The destination has a trailing slash and is still recognised as the fonts folder.
    EXPECT_EQ(Status(TFontOperation::Copy, *moved, FUserFonts + "/"),
              "Can't copy fonts to fonts folder. See the help file for more information about fonts folder.");
}

// Two tasks name the same file, with another task between them. The file is moved once, yet both
// tasks report success and each records the move. The same holds for Delete: both faces succeed
// and a single Shared.ttc reaches the trash.
TEST_F(FontOperationEngine, TheFacesOfOneFileShareOneFileOperation)
{
    // Two faces of one file with another font between them, as a sorted task list has them.
    const QString shared = OutsideCopy("Shared.ttc", "shared");
    const QString single = OutsideCopy("Single.ttf", "single");
    const QString destination = FreshFolder(FOutside + "/shared-to");
    auto first = Task(shared, QStringLiteral("Shared A"));
    auto between = Task(single, QStringLiteral("Single"));
    auto second = Task(shared, QStringLiteral("Shared B"));
    Run(TFontOperation::Move, {first.get(), between.get(), second.get()}, destination);
    for (const TFontItemPro* task : {first.get(), between.get(), second.get()})
        EXPECT_EQ(task->StatusText(), "Font moved to the destination folder.");
    EXPECT_EQ(FSucceeded, 3);
    // The count is two because one record is made per face, not per file.
    EXPECT_EQ(FCatalogue.Calls.count("moved " + shared + " " + destination + "/Shared.ttc"), 2);
    EXPECT_EQ(FCatalogue.Calls.count("moved " + single + " " + destination + "/Single.ttf"), 1);

    auto moved = Task(destination + "/Shared.ttc", QStringLiteral("Shared A"));
    auto alsoMoved = Task(destination + "/Shared.ttc", QStringLiteral("Shared B"));
    Run(TFontOperation::Delete, {moved.get(), alsoMoved.get()});
    EXPECT_EQ(FSucceeded, 2);
    EXPECT_FALSE(QFileInfo::exists(destination + "/Shared.ttc"));
    EXPECT_TRUE(QFileInfo::exists(Q(IsolatedEnvironment::Global().DataHome()) + "/Trash/files/Shared.ttc"));
}

// Builds a two-file font task. The second file may be empty for an outline file on its own. The
// font kind is 3 and the GDI type bits are 2, passed through unchanged.
std::unique_ptr<TFontItemPro> Type1Task(const QString& file, const QString& secondFile, const QString& registryName)
{
    auto item = std::make_unique<TFontItemPro>(QStringLiteral("Test Serif"), false);
    item->SetFullName(registryName);
    item->SetRegistryName(registryName);
    item->SetFontFile(file);
    item->SetSecondFile(secondFile);
    item->SetFontKind(3);
    item->SetGdiTypeBits(2);
    return item;
}

TEST_F(FontOperationEngine, MetricsTextPairsTravelWholeAndOutlineFilesAloneAlone)
{
    // The text files carry the font names given, and the files differ by name only where the test
    // needs them to.
    WriteType1TextFile(FOutside + "/roman.afm", "Test-Roman");
    WriteType1TextFile(FOutside + "/roman.t1", "Test-Roman");
    WriteType1TextFile(FOutside + "/alone.pfb", "Alone-Bold");
    auto pair = Type1Task(FOutside + "/roman.afm", FOutside + "/roman.t1", "Test Roman");
    auto alone = Type1Task(FOutside + "/alone.pfb", {}, "Alone Bold");

    // Another font's outline file of the same name: both files of the copy take the number.
    const QString other = FreshFolder(FOutside + "/other");
    // Only the outline name collides. Both files of the pair take number 0, so roman.afm and
    // roman.t1 arrive as roman0.afm and roman0.t1 and stay paired.
    WriteType1TextFile(other + "/roman.t1", "Other-Roman");
    EXPECT_EQ(Status(TFontOperation::Copy, *pair, other), "Font copied to the destination folder.");
    EXPECT_EQ(ReadAll(other + "/roman0.afm"), ReadAll(FOutside + "/roman.afm"));
    EXPECT_EQ(ReadAll(other + "/roman0.t1"), ReadAll(FOutside + "/roman.t1"));

    const QString third = FreshFolder(FOutside + "/third");
    EXPECT_EQ(Status(TFontOperation::Move, *pair, third), "Font moved to the destination folder.");
    EXPECT_TRUE(QFileInfo::exists(third + "/roman.afm"));
    EXPECT_TRUE(QFileInfo::exists(third + "/roman.t1"));
    // Moving the pair takes both files, so the outline file disappears from FOutside along with
    // the metrics file.
    EXPECT_FALSE(QFileInfo::exists(FOutside + "/roman.t1"));

    EXPECT_EQ(Status(TFontOperation::Copy, *alone, other), "Font copied to the destination folder.");
    EXPECT_EQ(ReadAll(other + "/alone.pfb"), ReadAll(FOutside + "/alone.pfb"));

    // Installing needs an outline file the font engine can load.
    const QString system = QStringLiteral("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
    // Skipping here still keeps the results of the expectations above.
    if (!QFileInfo::exists(system))
        GTEST_SKIP() << "fonts-urw-base35 is not installed";
    ASSERT_TRUE(QFile::copy(system, FOutside + "/sans.t1"));
    auto sans = Type1Task(FOutside + "/sans.t1", {}, "NimbusSans Regular");
    FOptions.CopyToFontsFolderType1 = true;
    EXPECT_EQ(Status(TFontOperation::Install, *sans), "Font copied and installed in fonts folder.");
    EXPECT_EQ(ReadAll(FUserFonts + "/sans.t1"), ReadAll(system));
    EXPECT_TRUE(Listed(FUserFonts + "/sans.t1"));
    // Reads the registry back. There must be exactly one entry, pointing at the copied outline
    // file, with no second file.
    operations::TFontRegistry registry(true);
    ASSERT_EQ(registry.Type1Entries().size(), 1u);
    EXPECT_EQ(registry.Type1Entries()[0].Info->FileName, FUserFonts + "/sans.t1");
    EXPECT_TRUE(registry.Type1Entries()[0].Info->OutlineFileName.isEmpty());
}

TEST_F(FontOperationEngine, StopAfterTheThirdOfTenLeavesTheRestAborted)
{
    const QString source = OutsideCopy("Many.ttf");
    const QString destination = FreshFolder(FOutside + "/many");
    std::vector<std::unique_ptr<TFontItemPro>> owned;
    std::vector<TFontItemPro*> tasks;
    // Ten tasks copy the same source into one folder. The first one copies, and the rest reuse the
    // identical file, so every finished task reports the same text.
    for (int i = 0; i < 10; ++i) {
        owned.push_back(Task(source));
        tasks.push_back(owned.back().get());
    }
    int done = 0;
    const auto state = Run(TFontOperation::Copy, tasks, destination, [&](TFontOperationThread& thread) {
        // OnFontDone fires after each task. Stopping inside the third call lets tasks 0 to 2
        // finish, and tasks 3 to 9 report "Aborted".
        thread.OnFontDone = [&](TFontOperationThread* sender, TFontItemPro*) {
            if (++done == 3)
                sender->Stop();
        };
    });
    EXPECT_EQ(state, operations::TThreadState::StoppedByUser);
    EXPECT_EQ(FSucceeded, 3);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tasks[i]->StatusText(), i < 3 ? "Font copied to the destination folder." : "Aborted") << i;
}

// Three fonts are checked in the system folder: a TrueType font flagged installed, a raster font
// flagged loaded, and a font with no file flagged loaded. Each must be refused with the
// operation's own text. The file with no path is not checked for Move. A copy of the same name
// outside the system folders loads and unloads normally.
TEST_F(FontOperationEngine, SystemFontsAreRefusedInTheSystemFoldersOnly)
{
    // The system's own copy lies in a system font folder; the user's copy of a font of the
    // same name (a Windows Courier .fon of their own, say) is the user's to unload.
    const QString system = CopyOfFont(FFont, FSystem + "/marlett.ttf");
    const QString own = OutsideCopy("marlett.ttf");
    const QString other = FreshFolder(FOutside + "/sys");
    struct TCase {
        TFontOperation Operation;
        const char* Text;
    };
    const TCase cases[] = {
        {TFontOperation::Uninstall, "Uninstall not allowed on system fonts. See the help file for more information about system fonts."},
        {TFontOperation::Unload, "Unload not allowed on system fonts. See the help file for more information about system fonts."},
        {TFontOperation::Delete, "Delete not allowed on system fonts. See the help file for more information about system fonts."},
        {TFontOperation::Move, "Move not allowed on installed or loaded system fonts. See the help file for more information about system fonts."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        auto marlett = Task(system, QStringLiteral("Marlett"), 4);
        marlett->SetStatusFlags(FontStatus::Installed | FontStatus::FileLoaded);
        EXPECT_EQ(Status(c.Operation, *marlett, other), c.Text);
        auto raster = Task(system, QStringLiteral("System"), 1);
        raster->SetStatusFlags(FontStatus::Loaded);
        EXPECT_EQ(Status(c.Operation, *raster, other), c.Text);
        auto unknownFile = Task(QString(), QStringLiteral("Courier"), 1);
        unknownFile->SetStatusFlags(FontStatus::Loaded);
        if (c.Operation != TFontOperation::Move) {
            EXPECT_EQ(Status(c.Operation, *unknownFile, other), c.Text);
        }
        // A refused operation must leave the system copy on disk.
        EXPECT_TRUE(QFileInfo::exists(system));
    }

    auto loaded = Task(own, QStringLiteral("Courier"), 1);
    ASSERT_EQ(Status(TFontOperation::Load, *loaded), "Succeeded");
    ASSERT_TRUE(Listed(own));
    // Status flags are set by hand because the task's flags are not updated by the load run.
    loaded->SetStatusFlags(FontStatus::Loaded | FontStatus::FileLoaded);
    EXPECT_EQ(Status(TFontOperation::Unload, *loaded), "Succeeded");
    EXPECT_FALSE(Listed(own));
}

TEST_F(FontOperationEngine, AFailedStepLeavesFilesAndInstalledStateAsTheyWere)
{
    // The backup folder cannot take the file: the font stays installed where it was.
    const QString installed = FUserFonts + "/Kept.ttf";
    QFile::copy(FFont, installed);
    auto item = Task(installed);
    item->SetStatusFlags(FontStatus::Installed | FontStatus::FileLoaded);
    {
        // Each check runs only while the guard is active. The listing is verified after the scope
        // ends, once the folder is writable again.
        UnwritableFolder locked(FBackup);
        if (locked.Active()) {
            EXPECT_EQ(Status(TFontOperation::Uninstall, *item), "Failed to uninstall the font.");
            EXPECT_TRUE(QFileInfo::exists(installed));
        }
    }
    EXPECT_TRUE(Listed(installed));

    // A destination that refuses the move: the linked install comes back.
    const QString outside = OutsideCopy("Stay.ttf");
    auto linked = Task(outside);
    ASSERT_EQ(Status(TFontOperation::Install, *linked), "Succeeded");
    linked->SetStatusFlags(FontStatus::Installed | FontStatus::FileLoaded);
    const QString locked = FreshFolder(FOutside + "/locked");
    {
        UnwritableFolder guard(locked);
        if (guard.Active()) {
            // The folder refuses the move. The linked install must still be in place afterwards,
            // which the listing check below confirms.
            EXPECT_EQ(Status(TFontOperation::Move, *linked, locked), "Could not move the font to the destination folder.");
            EXPECT_TRUE(QFileInfo::exists(outside));
        }
    }
    EXPECT_TRUE(Listed(outside));

    // The source goes while the run is under way: the install fails and copies nothing.
    FOptions.CopyToFontsFolderTrueTypeAndOpenType = true;
    const QString vanishing = OutsideCopy("Vanish.ttf");
    auto task = Task(vanishing);
    Run(TFontOperation::Install, {task.get()}, {}, [&](TFontOperationThread& thread) {
        // OnFontStart removes the source when its task begins, after all setup has completed. The
        // copy step then has nothing to copy.
        thread.OnFontStart = [&](TFontOperationThread*, TFontItemPro*) { QFile::remove(vanishing); };
    });
    EXPECT_EQ(task->StatusText(), "Could not copy and install the font into fonts folder.");
    EXPECT_FALSE(QFileInfo::exists(FUserFonts + "/Vanish.ttf"));
}

// Another program writes the destination's name between the check and the placing, once.
std::atomic<int> GIntrusions{0};

void Intrude(const QString& destination, const QString&)
{
    if (GIntrusions.fetch_sub(1) <= 0)
        return;
    QFile file(destination);
    // NewOnly fails if the file already exists, so the intruder only ever creates a file and never
    // replaces one.
    if (file.open(QIODevice::NewOnly))
        file.write("someone else's file");
}

TEST_F(FontOperationEngine, AFileThatAppearsAtTheDestinationIsNeverOverwritten)
{
    FOptions.CopyToFontsFolderTrueTypeAndOpenType = true;
    const QString other = FreshFolder(FOutside + "/race");
    struct TCase {
        TFontOperation Operation;
        QString Source;       // where the font lies
        QString Destination;  // the folder it is placed in
        QString Text;
    };
    // Each case places a font whose name the hook has just taken. The font must land under number
    // 0, and the intruder's bytes must remain under the plain name. A destination is passed only
    // for Move and Copy; Uninstall goes to the backup folder and Install to the fonts folder.
    const TCase cases[] = {
        {TFontOperation::Move, FOutside + "/Moved.ttf", other, "Font moved to the destination folder."},
        {TFontOperation::Copy, FOutside + "/Copied.ttf", other, "Font copied to the destination folder."},
        {TFontOperation::Uninstall, FUserFonts + "/Backed.ttf", FBackup, "Succeeded; moved the font file to the Backup folder."},
        {TFontOperation::Install, FOutside + "/Installed.ttf", FUserFonts, "Font copied and installed in fonts folder."},
    };
    // The hook is installed for the whole loop and removed after it. The counter is re-armed per
    // case, so only one intrusion happens per operation.
    operations::SetBeforePlaceHook(Intrude);
    for (const TCase& c : cases) {
        const QString name = QFileInfo(c.Source).fileName();
        SCOPED_TRACE(name.toStdString());
        // Each source is tagged with its own name so its bytes differ from every other case.
        const QByteArray bytes = ReadAll(CopyOfFont(FFont, c.Source, name.toUtf8()));
        auto item = Task(c.Source);
        if (c.Operation == TFontOperation::Uninstall)
            item->SetStatusFlags(FontStatus::Installed | FontStatus::FileLoaded);
        GIntrusions = 1;
        EXPECT_EQ(Status(c.Operation, *item, c.Operation == TFontOperation::Move || c.Operation == TFontOperation::Copy ? c.Destination : QString()),
                  c.Text);
        EXPECT_EQ(ReadAll(c.Destination + "/" + name), "someone else's file");
        EXPECT_EQ(ReadAll(c.Destination + "/" + operations::NumberedFileName(name, 0)), bytes);
    }
    operations::SetBeforePlaceHook(nullptr);
}

TEST_F(FontOperationEngine, AnExceptionFailsOneTaskAndTheRunGoesOn)
{
    const QString source = OutsideCopy("Raise.ttf");
    auto first = Task(source);
    auto second = Task(source);
    // Every lookup throws. Each task fails on its own, and the run still ends as Completed rather
    // than stopping.
    FCatalogue.ThrowOnMatch = true;
    const auto state = Run(TFontOperation::Install, {first.get(), second.get()});
    EXPECT_EQ(state, operations::TThreadState::Completed);
    EXPECT_EQ(FFailed, 2);
    EXPECT_EQ(first->StatusText(), "Failed to install the font.");
    EXPECT_EQ(second->StatusText(), "Failed to install the font.");
}

} // namespace
