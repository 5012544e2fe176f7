// quillmark-cli's file operations under the faults a careful user's machine produces sooner or
// later, each in a scratch account of its own: a missing ~/.local/share, an unwritable Trash,
// full, read-only and immutable destinations, names that are not UTF-8, half Type 1 pairs,
// dead links. Every font file's checksum is compared where data could be lost.

#include "InstalledFontsTestSupport.h"
#include "ScratchMount.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <functional>

namespace {

using namespace qmtest;

// The outcome of one CLI run. Finished is false when the run was killed at the timeout. ExitCode
// stays -1 then, and also after a crash. Lines holds one JSON object per non-empty line of
// standard output.
struct TCliRun {
    bool Finished = false;
    int ExitCode = -1;
    std::vector<QJsonObject> Lines;

    QString Status(std::size_t i = 0) const { return i < Lines.size() ? Lines[i]["status"].toString() : "<none>"; }
    QString Cause(std::size_t i = 0) const { return i < Lines.size() ? Lines[i]["cause"].toString() : "<none>"; }
};

// A scratch account: nothing below its home until a test puts it there (no ~/.local/share).
struct TAccount {
    // The account's own folder under the shared scratch area. Home, Work and Destination are made
    // inside it; Backup is only a path here.
    QString Root;
    QString Home;
    QString Work;         // the current folder of every run
    QString Destination;  // a folder to move and copy to
    QString Backup;       // the backup folder of uninstalled fonts
    QProcessEnvironment Environment;

    // These paths follow the HOME and XDG_DATA_HOME that MakeAccount sets, so the CLI and the test
    // agree on where the fonts folder, the Trash and the error log lie.
    QString DataHome() const { return Home + "/.local/share"; }
    QString Fonts() const { return DataHome() + "/fonts"; }
    QString TrashFiles() const { return DataHome() + "/Trash/files"; }
    QString ErrorLog() const { return Home + "/.local/state/quillmark/log/error.log"; }
};

// Home, Work and Destination go through FreshFolder, while Backup is only named and not created.
// Some tests make Backup themselves with mkpath; others leave it to the CLI.
TAccount MakeAccount(const QString& name)
{
    TAccount account;
    account.Root = FreshFolder(Q(IsolatedEnvironment::Global().Scratch()) + "/" + name);
    account.Home = FreshFolder(account.Root + "/home");
    account.Work = FreshFolder(account.Root + "/work");
    account.Destination = FreshFolder(account.Root + "/destination");
    account.Backup = account.Root + "/backup";
    // The system environment is copied whole, so PATH and the rest survive. Only HOME and the four
    // XDG variables below are replaced, each pointing inside Home, so no run reaches the real
    // user's folders.
    QProcessEnvironment& env = account.Environment = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", account.Home);
    env.insert("XDG_DATA_HOME", account.DataHome());
    env.insert("XDG_CONFIG_HOME", account.Home + "/.config");
    env.insert("XDG_STATE_HOME", account.Home + "/.local/state");
    env.insert("XDG_CACHE_HOME", account.Home + "/.cache");
    return account;
}

// The account's settings: its backup folder and the copy options given.
void WriteSettings(const TAccount& account, const QStringList& copyOptions = {})
{
    // The settings live under the XDG_CONFIG_HOME set by MakeAccount. mkpath is needed because a
    // fresh account has no .config folder at all.
    QDir().mkpath(account.Home + "/.config/quillmark");
    QFile file(account.Home + "/.config/quillmark/user.reg");
    // ASSERT_TRUE in a void helper returns from this helper only. The calling test goes on with
    // whatever settings file exists.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString base = "[HKEY_CURRENT_USER\\Software\\Brindlecote\\Quillmark\\2.0\\Options";
    // The file uses the registry-export text format with CRLF line ends. BackupFontsFolder gets a
    // trailing slash, and each copy option becomes a dword of 1 under the InstallFonts key. With
    // no options that key is written empty, so every copy option is off.
    QString text = "Windows Registry Editor Version 5.00\r\n\r\n" + base + "\\Folders]\r\n\"BackupFontsFolder\"=\""
        + account.Backup + "/\"\r\n\r\n" + base + "\\InstallFonts]\r\n";
    for (const QString& option : copyOptions)
        text += "\"" + option + "\"=dword:00000001\r\n";
    file.write(text.toUtf8());
}

TCliRun Finish(QProcess& process)
{
    TCliRun run;
    // An endless retry is a failure of its own; the run is ended rather than waited for.
    run.Finished = process.waitForFinished(60000);
    if (!run.Finished) {
        // Killing and then waiting without a limit reaps the process, so nothing outlives the
        // test. ExitCode stays -1 and Lines stays empty.
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash is reported as -1 rather than whatever exitCode holds. Otherwise an EXPECT_EQ on 0
    // or 1 could pass by chance.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            run.Lines.push_back(QJsonDocument::fromJson(line).object());
    return run;
}

// Each run gets the account's environment and Work as its current folder. Any relative path the
// CLI wrongly used would therefore land in Work, which the Trash tests check stays free of files
// and info folders.
TCliRun RunCli(const TAccount& account, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(account.Environment);
    process.setWorkingDirectory(account.Work);
    process.start(QStringLiteral(QUILLMARK_CLI), arguments);
    return Finish(process);
}

// Arguments as raw bytes: QProcess would turn a byte that is not UTF-8 into U+FFFD.
TCliRun RunCliRaw(const TAccount& account, const QList<QByteArray>& arguments)
{
    // The arguments go into a NUL-separated list that xargs -0 reads and hands to the CLI byte for
    // byte. The list lies in Root, outside every folder that FontFiles checksums.
    const QString list = account.Root + "/arguments";
    QFile file(list);
    // If the list cannot be written, a default TCliRun is returned: Finished false, ExitCode -1
    // and no lines.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    for (const QByteArray& argument : arguments)
        file.write(argument + '\0');
    file.close();
    QProcess process;
    process.setProcessEnvironment(account.Environment);
    process.setWorkingDirectory(account.Work);
    process.start(QStringLiteral("xargs"), {"-0", "-a", list, QStringLiteral(QUILLMARK_CLI)});
    TCliRun run = Finish(process);
    if (run.ExitCode == 123)  // xargs: the command exited with 1..125
        run.ExitCode = 1;
    return run;
}

// Reads the file by its byte path with stdio, so a name Qt would decode lossily reaches the file
// system unchanged. A file that cannot be opened gives the marker "<missing>", which tests compare
// against directly.
QByteArray RawRead(const QByteArray& path)
{
    QByteArray bytes;
    FILE* file = std::fopen(path.constData(), "rb");
    if (!file)
        return "<missing>";
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, static_cast<qsizetype>(got));
    std::fclose(file);
    return bytes;
}

// The CLI's causes are expected to contain the same strerror text, in the locale's encoding, that
// this process produces for the errno value.
QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The font files of the account (work, destination, fonts and backup folders, the Trash) by
// path and checksum; settings and logs are left out.
QMap<QString, QByteArray> FontFiles(const TAccount& account)
{
    QMap<QString, QByteArray> all;
    // Each key is the folder joined to the key that Checksums gives, so the same file name in two
    // folders stays two entries. A file moved from Work to Destination therefore shows up as one
    // lost entry and one added entry.
    for (const QString& folder : {account.Work, account.Destination, account.Fonts(), account.Backup,
                                  account.DataHome() + "/Trash"}) {
        const auto sums = Checksums(folder);
        for (auto it = sums.begin(); it != sums.end(); ++it)
            all.insert(folder + "/" + it.key(), it.value());
    }
    return all;
}

// Readable differences of two checksum maps: lost, added and changed files.
std::string Differences(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList lines;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            lines << "lost " + it.key();
        else if (after[it.key()] != it.value())
            lines << "changed " + it.key();
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            lines << "added " + it.key();
    return lines.join('\n').toStdString();
}

// Each test gets a fresh account whose name comes from a process-wide counter, so no two tests of
// one run share folders. The settings file is written with no copy options.
class FontOperationFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skips when SystemTrueTypeFont finds nothing. The skip returns from SetUp before any
        // account is made.
        FFont = SystemTrueTypeFont();
        if (FFont.isEmpty())
            GTEST_SKIP() << "needs a TrueType font of the system";
        // The counter is atomic and shared by every test in the binary, giving account-0,
        // account-1 and so on in order of SetUp.
        static std::atomic<int> counter{0};
        FAccount = MakeAccount(QStringLiteral("account-%1").arg(counter++));
        WriteSettings(FAccount);
    }

    // Makes the parent folder first, so a test can place a font directly in a fonts folder that
    // does not exist yet. Tests pass different tags where copies must differ byte-wise, and the
    // same tag where they must be identical, as with the two copies tagged "same".
    QString Font(const QString& path, const QByteArray& tag = {})
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        return CopyOfFont(FFont, path, tag);
    }

    QString FFont;
    TAccount FAccount;
};

// --- Files lost, misplaced or overwritten

// The three roads to the Trash: delete, a move onto an identical file, an uninstall whose
// backup already holds an identical file. Each prepares its files and gives the command line.
struct TTrashRoad {
    const char* Name;
    // Prepare runs after PrepareWork has put the three fonts in Work and returns the CLI
    // arguments. It may move or duplicate those files first, so a road sees only its own setup.
    std::function<QStringList(const TAccount&, FontOperationFaults&)> Prepare;
    QString TrashedName;
    QString Original;  // the file that goes to the Trash, relative to the account root
};

class FontOperationTrashRoads : public FontOperationFaults {
protected:
    // The delete road trashes Doomed.ttf directly. The move road first copies Twin.ttf into
    // Destination, so the move meets an identical file and trashes its source. The uninstall road
    // moves Backed.ttf into the fonts folder and copies it into Backup, so the uninstall finds the
    // backup already holding the same bytes.
    std::vector<TTrashRoad> Roads()
    {
        return {
            {"delete", [](const TAccount& a, FontOperationFaults&) { return QStringList{"delete", a.Work + "/Doomed.ttf"}; },
             "Doomed.ttf", "work/Doomed.ttf"},
            {"move onto an identical file",
             [](const TAccount& a, FontOperationFaults&) {
                 QFile::copy(a.Work + "/Twin.ttf", a.Destination + "/Twin.ttf");
                 return QStringList{"move", "--to", a.Destination, a.Work + "/Twin.ttf"};
             },
             "Twin.ttf", "work/Twin.ttf"},
            {"uninstall with an identical backup",
             [](const TAccount& a, FontOperationFaults&) {
                 QDir().mkpath(a.Fonts());
                 QDir().mkpath(a.Backup);
                 // The file is renamed rather than copied, so Work keeps no Backed.ttf. That is
                 // why this road's Original points at the file in the fonts folder.
                 QFile::rename(a.Work + "/Backed.ttf", a.Fonts() + "/Backed.ttf");
                 QFile::copy(a.Fonts() + "/Backed.ttf", a.Backup + "/Backed.ttf");
                 return QStringList{"uninstall", a.Fonts() + "/Backed.ttf"};
             },
             "Backed.ttf", "home/.local/share/fonts/Backed.ttf"},
        };
    }

    // Three different tags give three fonts whose bytes differ, so a file found in the Trash can
    // only match the road that sent it there.
    void PrepareWork()
    {
        Font(FAccount.Work + "/Doomed.ttf", "doomed");
        Font(FAccount.Work + "/Twin.ttf", "twin");
        Font(FAccount.Work + "/Backed.ttf", "backed");
    }
};

TEST_F(FontOperationTrashRoads, WithoutADataFolderTheHomeTrashIsMadeAndTheCurrentFolderStaysEmpty)
{
    for (const TTrashRoad& road : Roads()) {
        SCOPED_TRACE(road.Name);
        // Each road replaces SetUp's account with a fresh one named after the road, so roads never
        // see each other's files or Trash.
        FAccount = MakeAccount(QString::fromLatin1(road.Name).replace(' ', '-'));
        WriteSettings(FAccount);
        const QString work = FAccount.Work;
        PrepareWork();
        const QStringList arguments = road.Prepare(FAccount, *this);
        // The bytes are read before anything is removed. For the uninstall road the file lies
        // inside the data folder, so only the Trash below it is removed.
        const QByteArray bytes = ReadAll(FAccount.Root + "/" + road.Original);
        // No data folder at all; where the file to trash lives in it, no Trash yet.
        QDir(road.Original.startsWith("home/") ? FAccount.DataHome() + "/Trash" : FAccount.DataHome()).removeRecursively();

        // The Trash must be made under XDG_DATA_HOME with both files and info. Neither folder may
        // appear relative to Work, the run's current folder.
        const TCliRun run = RunCli(FAccount, arguments);
        ASSERT_TRUE(run.Finished);
        EXPECT_EQ(run.ExitCode, 0) << run.Status().toStdString() << " / " << run.Cause().toStdString();
        EXPECT_FALSE(QFileInfo::exists(FAccount.Root + "/" + road.Original));
        EXPECT_EQ(ReadAll(FAccount.TrashFiles() + "/" + road.TrashedName), bytes);
        EXPECT_TRUE(QFileInfo::exists(FAccount.DataHome() + "/Trash/info/" + road.TrashedName + ".trashinfo"));
        EXPECT_FALSE(QFileInfo::exists(work + "/files")) << "nothing relative to the current folder";
        EXPECT_FALSE(QFileInfo::exists(work + "/info"));
    }
}

TEST_F(FontOperationTrashRoads, AnUnwritableTrashEndsTheAttemptAndTheFileStays)
{
    // ImmutableFolder needs root, so without it the whole test is skipped, every road included.
    if (!RunsAsRoot())
        GTEST_SKIP() << "needs root for chattr +i";
    for (const TTrashRoad& road : Roads()) {
        SCOPED_TRACE(road.Name);
        FAccount = MakeAccount(QString::fromLatin1(road.Name).replace(' ', '-') + "-locked");
        WriteSettings(FAccount);
        PrepareWork();
        const QStringList arguments = road.Prepare(FAccount, *this);
        // Both Trash folders exist before the lock, so the failure comes from the immutable info
        // folder and not from a missing one. The checksums are taken with the folders in place.
        QDir().mkpath(FAccount.TrashFiles());
        QDir().mkpath(FAccount.DataHome() + "/Trash/info");
        const auto before = FontFiles(FAccount);
        TCliRun run;
        {
            ImmutableFolder locked(FAccount.DataHome() + "/Trash/info");
            ASSERT_TRUE(locked.Active());
            run = RunCli(FAccount, arguments);
        }
        ASSERT_TRUE(run.Finished) << "an unwritable Trash must not be retried forever";
        EXPECT_EQ(run.ExitCode, 1);
        // Exactly one JSON line is expected: the failure is reported once rather than once per
        // attempt, with succeeded false and the EPERM text in its cause.
        ASSERT_EQ(run.Lines.size(), 1u);
        EXPECT_FALSE(run.Lines[0]["succeeded"].toBool());
        EXPECT_TRUE(run.Cause().contains(ErrnoText(EPERM))) << run.Cause().toStdString();
        EXPECT_TRUE(QFileInfo::exists(FAccount.Root + "/" + road.Original));
        // No font may be lost, changed or added anywhere the account keeps fonts, Trash included.
        EXPECT_EQ(Differences(before, FontFiles(FAccount)), "");
    }
}

TEST_F(FontOperationFaults, ANameThatIsNotUtf8NamesItsOwnFile)
{
    const QByteArray work = QFile::encodeName(FAccount.Work);
    const QByteArray raw = work + "/x\xff.ttf";
    const QByteArray lookalike = work + "/x\xef\xbf\xbd.ttf";  // what Qt decodes the first to
    // The first file is made through QFile and then renamed with ::rename on bytes, since a
    // QString path cannot hold the raw name. The second carries a tag so the two contents differ,
    // which ASSERT_NE then checks.
    ASSERT_TRUE(QFile::copy(FFont, FAccount.Work + "/first.ttf"));
    ASSERT_EQ(::rename(QFile::encodeName(FAccount.Work + "/first.ttf").constData(), raw.constData()), 0);
    Font(FAccount.Work + "/second.ttf", "second");
    ASSERT_EQ(::rename(QFile::encodeName(FAccount.Work + "/second.ttf").constData(), lookalike.constData()), 0);
    const QByteArray first = RawRead(raw);
    const QByteArray second = RawRead(lookalike);
    ASSERT_NE(first, second);

    // Both are listed, each as itself.
    const TCliRun info = RunCliRaw(FAccount, {"info", work});
    ASSERT_EQ(info.Lines.size(), 2u);
    EXPECT_NE(info.Lines[0]["file"].toString(), info.Lines[1]["file"].toString());

    const QByteArray destination = QFile::encodeName(FAccount.Destination);
    // Copying raw must produce the raw name in Destination and nothing under the lookalike name.
    const TCliRun copied = RunCliRaw(FAccount, {"copy", "--to", destination, raw});
    EXPECT_EQ(copied.ExitCode, 0) << copied.Status().toStdString();
    EXPECT_EQ(RawRead(destination + "/x\xff.ttf"), first);
    EXPECT_EQ(RawRead(destination + "/x\xef\xbf\xbd.ttf"), "<missing>");

    // Delete must trash only raw, keeping its byte name in the Trash, while the lookalike keeps
    // its own bytes.
    const TCliRun deleted = RunCliRaw(FAccount, {"delete", raw});
    EXPECT_EQ(deleted.ExitCode, 0) << deleted.Status().toStdString() << " / " << deleted.Cause().toStdString();
    EXPECT_EQ(RawRead(raw), "<missing>");
    EXPECT_EQ(RawRead(QFile::encodeName(FAccount.TrashFiles()) + "/x\xff.ttf"), first);
    EXPECT_EQ(RawRead(lookalike), second) << "the other file is untouched";

    // Moving the copy back restores Work to both original files, byte for byte.
    const TCliRun moved = RunCliRaw(FAccount, {"move", "--to", work, destination + "/x\xff.ttf"});
    EXPECT_EQ(moved.ExitCode, 0) << moved.Status().toStdString();
    EXPECT_EQ(RawRead(raw), first);
    EXPECT_EQ(RawRead(lookalike), second);

    // Installing goes through fontconfig, which would read the name as the other file's.
    const TCliRun installed = RunCliRaw(FAccount, {"install", raw});
    // Linked Fonts is where install puts its links, as ADeadLinkCanAlwaysBeRemoved shows, so its
    // absence means nothing was linked.
    EXPECT_EQ(installed.ExitCode, 1);
    EXPECT_FALSE(installed.Cause().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(FAccount.Fonts() + "/Linked Fonts"));
}

// A metrics file whose outline file is missing, a dangling link or a folder.
TEST_F(FontOperationFaults, HalfAType1PairIsNeitherCopiedNorMovedNorShown)
{
    // Each case breaks only the outline file after the pair is written, so the metrics file is
    // always intact.
    struct TCase {
        const char* Name;
        std::function<void(const QString& outline)> Break;
    };
    const TCase cases[] = {
        {"missing", [](const QString& outline) { QFile::remove(outline); }},
        {"dangling link", [](const QString& outline) {
             QFile::remove(outline);
             // The symlink targets a name that does not exist, so the outline name is present but
             // cannot be read.
             QFile::link(outline + ".gone", outline);
         }},
        {"a folder", [](const QString& outline) {
             QFile::remove(outline);
             QDir().mkpath(outline);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own folder plus an empty destination beside it, named with a -to
        // suffix.
        const QString folder = FreshFolder(FAccount.Root + "/type1-" + QString::fromLatin1(c.Name).replace(' ', '-'));
        const QString destination = FreshFolder(folder + "-to");
        WriteType1Pair(folder + "/Half.pfm", folder + "/Half.pfb", "Half-Regular");
        c.Break(folder + "/Half.pfb");
        // The before map covers the metrics file and whatever is left of the outline. Copy and
        // then move must both leave it unchanged, so a move that failed halfway would show here.
        const auto before = Checksums(folder);
        for (const char* operation : {"copy", "move"}) {
            SCOPED_TRACE(operation);
            const TCliRun run = RunCli(FAccount, {operation, "--to", destination, folder + "/Half.pfm"});
            EXPECT_EQ(run.ExitCode, 1);
            ASSERT_EQ(run.Lines.size(), 1u);
            // The status must start with "Could not copy" or "Could not move" according to the
            // loop's operation, and the cause must name the outline file.
            EXPECT_TRUE(run.Status().startsWith(QStringLiteral("Could not ") + operation)) << run.Status().toStdString();
            EXPECT_TRUE(run.Cause().contains("Half.pfb")) << run.Cause().toStdString();
            EXPECT_TRUE(QDir(destination).isEmpty());
            EXPECT_EQ(Differences(before, Checksums(folder)), "");
        }
        // Info reports the same missing outline in the error field rather than in a status, with
        // exit code 1.
        const TCliRun info = RunCli(FAccount, {"info", folder + "/Half.pfm"});
        EXPECT_EQ(info.ExitCode, 1);
        ASSERT_EQ(info.Lines.size(), 1u);
        EXPECT_TRUE(info.Lines[0]["error"].toString().contains("Half.pfb")) << info.Lines[0]["error"].toString().toStdString();
    }
}

TEST_F(FontOperationFaults, InfoOnAFileThatCannotBeReadIsAnError)
{
    // A FIFO cannot be read as a file by anyone.
    const QString fifo = FAccount.Work + "/Pipe.ttf";
    // Opening a FIFO for reading blocks without a writer, so Finished is asserted before the exit
    // code is looked at.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const TCliRun piped = RunCli(FAccount, {"info", fifo});
    ASSERT_TRUE(piped.Finished);
    EXPECT_EQ(piped.ExitCode, 1);
    ASSERT_EQ(piped.Lines.size(), 1u);
    EXPECT_FALSE(piped.Lines[0]["error"].toString().isEmpty());

    // A font file without read permission; root reads anything, so root asks another user.
    QTemporaryDir open(QDir::tempPath() + "/quillmark-unreadable-XXXXXX");
    ASSERT_TRUE(open.isValid());
    QFile::setPermissions(open.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString locked = CopyOfFont(FFont, open.path() + "/Locked.ttf");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QProcess process;
    // HOME and the XDG variables all point at the open folder, so the CLI's settings, state and
    // cache paths lie in a folder the other user can enter. Leak detection is switched off for
    // this run.
    QProcessEnvironment env = FAccount.Environment;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        env.insert(name, open.path());
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    process.setProcessEnvironment(env);
    // As root, setpriv drops to another user and group id with no supplementary groups, while a
    // non-root run simply lacks read permission. Without setpriv under root, the test is skipped
    // at this point, after the FIFO checks have already run.
    if (RunsAsRoot()) {
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            GTEST_SKIP() << "needs setpriv to read as another user";
        process.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", QStringLiteral(QUILLMARK_CLI),
                                  "info", locked});
    } else {
        process.start(QStringLiteral(QUILLMARK_CLI), {"info", locked});
    }
    // Finish works on this process directly, since RunCli could not wrap setpriv. The error text
    // must hold the EACCES message.
    const TCliRun unreadable = Finish(process);
    EXPECT_EQ(unreadable.ExitCode, 1);
    ASSERT_EQ(unreadable.Lines.size(), 1u);
    EXPECT_TRUE(unreadable.Lines[0]["error"].toString().contains(ErrnoText(EACCES)))
        << unreadable.Lines[0]["error"].toString().toStdString();
}

TEST_F(FontOperationFaults, AFailedCopyRemovesItsOwnPartialFilesOutright)
{
    TmpfsMount small(FAccount.Root + "/small", 128);
    if (!small.Active())
        GTEST_SKIP() << "needs root to mount a tmpfs";
    // The metrics file fits, the outline file does not: the pair is undone.
    WriteType1Pair(FAccount.Work + "/Big.pfm", FAccount.Work + "/Big.pfb", "Big-Regular");
    // Appending keeps the start of the pair as WriteType1Pair wrote it, while 512 * 1024 bytes of
    // 'x' make the outline too big for the mount.
    QFile outline(FAccount.Work + "/Big.pfb");
    ASSERT_TRUE(outline.open(QIODevice::Append));
    outline.write(QByteArray(512 * 1024, 'x'));
    outline.close();
    Font(FAccount.Work + "/Large.ttf");  // larger than the whole tmpfs
    const auto before = Checksums(FAccount.Work);
    // Both the pair and the single large font must fail with ENOSPC. The mount must be left with
    // no entry at all, hidden ones included, so neither a partial copy nor a Trash folder may
    // remain. The account's Trash must not exist either, since partial files are removed outright
    // rather than trashed.
    for (const QString& file : {FAccount.Work + "/Big.pfm", FAccount.Work + "/Large.ttf"}) {
        SCOPED_TRACE(file.toStdString());
        const TCliRun run = RunCli(FAccount, {"copy", "--to", small.Folder(), file});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Status(), "Could not copy the font to the destination folder.");
        EXPECT_TRUE(run.Cause().contains(ErrnoText(ENOSPC))) << run.Cause().toStdString();
        EXPECT_TRUE(QDir(small.Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
            << "neither a partial copy nor a Trash on the destination";
        EXPECT_FALSE(QFileInfo::exists(FAccount.TrashFiles()));
    }
    // After both attempts the sources in Work keep their bytes.
    EXPECT_EQ(Differences(before, Checksums(FAccount.Work)), "");
}

// --- Results that say the wrong thing

TEST_F(FontOperationFaults, UninstallActsOnTheInstalledCopyAndRefusesAFontThatIsNotInstalled)
{
    // With the TrueType copy option set, install is expected to copy the font into the fonts
    // folder, as the status and the file checked below show.
    WriteSettings(FAccount, {"CopyToFontsFolderTrueTypeAndOpenType"});
    const QString source = Font(FAccount.Work + "/Copied.ttf", "copied");
    // Uninstall before any install must fail, since the source in Work is not an installed font.
    const TCliRun never = RunCli(FAccount, {"uninstall", source});
    EXPECT_EQ(never.ExitCode, 1);
    EXPECT_EQ(never.Status(), "Failed to uninstall the font.");
    EXPECT_FALSE(never.Cause().isEmpty());

    const TCliRun installed = RunCli(FAccount, {"install", source});
    ASSERT_EQ(installed.Status(), "Font copied and installed in fonts folder.");
    ASSERT_TRUE(QFileInfo::exists(FAccount.Fonts() + "/Copied.ttf"));
    // Once more: the copy is the installed font, nothing is copied again.
    const TCliRun again = RunCli(FAccount, {"install", source});
    EXPECT_EQ(again.Status(), "This font is already installed.");
    // A second copy under a numbered name must not appear next to Copied.ttf.
    EXPECT_FALSE(QFileInfo::exists(FAccount.Fonts() + "/Copied0.ttf"));

    // Uninstall given the source path acts on the installed copy. The copy in the fonts folder
    // goes to Backup with the same bytes, while the source in Work stays.
    const TCliRun uninstalled = RunCli(FAccount, {"uninstall", source});
    EXPECT_EQ(uninstalled.ExitCode, 0) << uninstalled.Status().toStdString() << " / " << uninstalled.Cause().toStdString();
    EXPECT_EQ(uninstalled.Status(), "Succeeded; moved the font file to the Backup folder.");
    EXPECT_FALSE(QFileInfo::exists(FAccount.Fonts() + "/Copied.ttf"));
    EXPECT_EQ(ReadAll(FAccount.Backup + "/Copied.ttf"), ReadAll(source));
    EXPECT_TRUE(QFileInfo::exists(source));
}

TEST_F(FontOperationFaults, EveryFaceOfAMovedCollectionSharesTheOneMove)
{
    // Skips unless this collection file exists at its system path.
    const QString collection = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    if (!QFileInfo::exists(collection))
        GTEST_SKIP() << "needs a TrueType collection (fonts-wqy-microhei)";
    const QString source = CopyOfFont(collection, FAccount.Work + "/Collection.ttc");
    const QByteArray bytes = ReadAll(source);
    // One move of the file must report one line per face, at least two, each with the moved
    // status. The file arrives once and unchanged.
    const TCliRun run = RunCli(FAccount, {"move", "--to", FAccount.Destination, source});
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_GE(run.Lines.size(), 2u);
    for (std::size_t i = 0; i < run.Lines.size(); ++i)
        EXPECT_EQ(run.Status(i), "Font moved to the destination folder.") << i;
    EXPECT_EQ(ReadAll(FAccount.Destination + "/Collection.ttc"), bytes);
    EXPECT_FALSE(QFileInfo::exists(source));
}

TEST_F(FontOperationFaults, TheTextSaysWhatHappenedWhenAnIdenticalFileWasThere)
{
    // The backup folder already holds the file: it goes to the Trash, and the text says so.
    QDir().mkpath(FAccount.Backup);
    const QString installed = Font(FAccount.Fonts() + "/Kept.ttf", "kept");
    QFile::copy(installed, FAccount.Backup + "/Kept.ttf");
    const TCliRun uninstalled = RunCli(FAccount, {"uninstall", installed});
    EXPECT_EQ(uninstalled.ExitCode, 0);
    EXPECT_EQ(uninstalled.Status(), "Succeeded");
    EXPECT_TRUE(uninstalled.Cause().contains("Trash")) << uninstalled.Cause().toStdString();
    EXPECT_FALSE(QFileInfo::exists(installed));
    EXPECT_TRUE(QFileInfo::exists(FAccount.TrashFiles() + "/Kept.ttf"));
    EXPECT_EQ(QDir(FAccount.Backup).entryList(QDir::Files), QStringList{"Kept.ttf"});

    // A copied install whose bytes already lie in the fonts folder: that file is the
    // installed font, and nothing is copied again.
    WriteSettings(FAccount, {"CopyToFontsFolderTrueTypeAndOpenType"});
    const QString source = Font(FAccount.Work + "/Same.ttf", "same");
    // This copy has the same tag as the source, so the fonts folder already holds a byte-identical
    // Same.ttf. Install must recognise it instead of copying.
    Font(FAccount.Fonts() + "/Same.ttf", "same");
    const TCliRun copied = RunCli(FAccount, {"install", source});
    EXPECT_EQ(copied.Status(), "This font is already installed.");
    EXPECT_EQ(QDir(FAccount.Fonts()).entryList(QDir::Files), QStringList{"Same.ttf"});
}

TEST_F(FontOperationFaults, AFailureSaysWhyInTheTaskAndInTheErrorLog)
{
    if (!RunsAsRoot())
        GTEST_SKIP() << "needs root for tmpfs mounts and chattr +i";
    QDir().mkpath(QFileInfo(FAccount.ErrorLog()).absolutePath());  // logging is on
    TmpfsMount full(FAccount.Root + "/full", 64);
    TmpfsMount readOnly(FAccount.Root + "/read-only", 1024);
    ASSERT_TRUE(full.Active() && readOnly.Active() && readOnly.MakeReadOnly());
    const QString immutable = FreshFolder(FAccount.Root + "/immutable");
    ImmutableFolder locked(immutable);
    ASSERT_TRUE(locked.Active());
    // Each destination is paired with the errno its failure should show: a full mount, a read-only
    // mount and an immutable folder.
    const struct {
        QString Destination;
        int Error;
    } cases[] = {{full.Folder(), ENOSPC}, {readOnly.Folder(), EROFS}, {immutable, EPERM}};
    const QString source = Font(FAccount.Work + "/Stays.ttf");
    const auto before = Checksums(FAccount.Work);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Destination.toStdString());
        const TCliRun run = RunCli(FAccount, {"move", "--to", c.Destination, source});
        EXPECT_EQ(run.Status(), "Could not move the font to the destination folder.");
        EXPECT_TRUE(run.Cause().contains(ErrnoText(c.Error))) << run.Cause().toStdString();
        // The error log is read fresh after each run, so each case's own cause must be found in
        // it, not only the first one.
        EXPECT_TRUE(QString::fromUtf8(ReadAll(FAccount.ErrorLog())).contains(run.Cause()));
    }
    // After three failed moves, Work holds the same bytes, so the source was never lost.
    EXPECT_EQ(Differences(before, Checksums(FAccount.Work)), "");
}

// --- Operations refused that should work

TEST_F(FontOperationFaults, ACopiedInstallMakesTheUserFontFolderOfAFreshAccount)
{
    // Both copy options are set: the TrueType and OpenType one for the first install, the vector
    // and raster one for the bitmap font below.
    WriteSettings(FAccount, {"CopyToFontsFolderTrueTypeAndOpenType", "CopyToFontsFolderVectorAndRaster"});
    // The account has no data folder at all, so install must create the fonts folder and its
    // parents.
    ASSERT_FALSE(QFileInfo::exists(FAccount.DataHome()));
    const QString source = Font(FAccount.Work + "/Fresh.ttf", "fresh");
    const TCliRun run = RunCli(FAccount, {"install", source});
    EXPECT_EQ(run.ExitCode, 0) << run.Status().toStdString() << " / " << run.Cause().toStdString();
    EXPECT_EQ(ReadAll(FAccount.Fonts() + "/Fresh.ttf"), ReadAll(source));

    // The raster option is honoured for a bitmap font file, and the user's own Courier is
    // the user's to uninstall.
    const QString bitmap = QStringLiteral("/usr/share/wine/fonts/coure.fon");
    // Skips the rest without the bitmap font; the TrueType checks above have already run by then.
    if (!QFileInfo::exists(bitmap))
        GTEST_SKIP() << "needs a Windows bitmap font (fonts-wine)";
    const QString courier = CopyOfFont(bitmap, FAccount.Work + "/coure.fon");
    const TCliRun raster = RunCli(FAccount, {"install", courier});
    EXPECT_EQ(raster.Status(), "Font copied and installed in fonts folder.");
    EXPECT_EQ(ReadAll(FAccount.Fonts() + "/coure.fon"), ReadAll(courier));
    // This uninstall names the file in the fonts folder, not the source in Work.
    const TCliRun removed = RunCli(FAccount, {"uninstall", FAccount.Fonts() + "/coure.fon"});
    EXPECT_EQ(removed.Status(), "Succeeded; moved the font file to the Backup folder.");
}

TEST_F(FontOperationFaults, ADeadLinkCanAlwaysBeRemoved)
{
    // Each add and remove pair is tried twice: once removing by the source path and once by the
    // link the add made.
    struct TCase {
        const char* Add;
        const char* Remove;
        bool ByLink;
    };
    const TCase cases[] = {
        {"install", "uninstall", false}, {"install", "uninstall", true},
        {"load", "unload", false},       {"load", "unload", true},
    };
    int number = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Remove) + (c.ByLink ? " by the link" : " by the source"));
        // The counter gives each case its own source, Gone0.ttf to Gone3.ttf, all with the same
        // tag.
        const QString source = Font(FAccount.Work + QStringLiteral("/Gone%1.ttf").arg(number++), "gone");
        const TCliRun added = RunCli(FAccount, {c.Add, source});
        ASSERT_EQ(added.ExitCode, 0) << added.Status().toStdString();
        // Install puts its link in Linked Fonts inside the fonts folder; load puts it under the
        // isolated runtime folder.
        const QString linkFolder = QString(c.Add) == "install"
            ? FAccount.Fonts() + "/Linked Fonts"
            : Q(IsolatedEnvironment::Global().RuntimeDir()) + "/quillmark/fonts";
        QString link;
        // QDir::System is included so that links are listed even once their target is missing. The
        // link is picked by its target being this case's source.
        for (const QFileInfo& entry : QDir(linkFolder).entryInfoList(QDir::System | QDir::Files))
            if (entry.symLinkTarget() == source)
                link = entry.absoluteFilePath();
        ASSERT_FALSE(link.isEmpty());
        // Removing the source leaves the link dead. Removal must still succeed and leave no
        // symlink behind.
        QFile::remove(source);

        const TCliRun removed = RunCli(FAccount, {c.Remove, c.ByLink ? link : source});
        EXPECT_EQ(removed.ExitCode, 0) << removed.Status().toStdString() << " / " << removed.Cause().toStdString();
        EXPECT_FALSE(QFileInfo(link).isSymLink());
    }
    // Nothing holds this one: the text of the Part names the missing file.
    const TCliRun nothing = RunCli(FAccount, {"unload", FAccount.Work + "/Never.ttf"});
    EXPECT_EQ(nothing.Status(), "Failed to unload because the font file " + FAccount.Work + "/Never.ttf not found.");
}

} // namespace
