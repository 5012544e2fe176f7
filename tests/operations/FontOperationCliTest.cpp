// quillmark-cli install and uninstall end to end, as a script would run them, with fc-list in
// another process as the witness.

#include "DrawableFont.h"
#include "InstalledFontsTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QDirIterator>
#include <QStandardPaths>

#include <unistd.h>

namespace {

using namespace qmtest;

// ExitCode stays -1 when the CLI does not finish within 120000 ms or does not exit normally. Lines
// holds one JSON object for each non-empty line the CLI writes to standard output.
struct TCliRun {
    int ExitCode = -1;
    std::vector<QJsonObject> Lines;
};

TCliRun RunCli(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLMARK_CLI), arguments);
    TCliRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            run.Lines.push_back(QJsonDocument::fromJson(line).object());
    return run;
}

TEST(FontOperationCli, InstallThenUninstallACopiedFont)
{
    const QString font = SystemTrueTypeFont();
    if (font.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("fc-list")).isEmpty())
        GTEST_SKIP() << "needs fc-list and a TrueType font";
    // The user font folder is emptied first, and the font is copied to a folder outside it. The
    // install then has to link to the font instead of finding it already in place.
    FreshFolder(Q(IsolatedEnvironment::Global().UserFontFolder()));
    const QString outside = FreshFolder(Q(IsolatedEnvironment::Global().Scratch()) + "/cli-outside");
    const QString source = outside + "/CliSample.ttf";
    ASSERT_TRUE(QFile::copy(font, source));

    const TCliRun installed = RunCli({"install", source});
    ASSERT_EQ(installed.Lines.size(), 1u);
    EXPECT_EQ(installed.ExitCode, 0) << installed.Lines[0]["status"].toString().toStdString();
    EXPECT_EQ(installed.Lines[0]["operation"].toString(), "install");
    EXPECT_EQ(installed.Lines[0]["file"].toString(), source);
    EXPECT_TRUE(installed.Lines[0]["succeeded"].toBool());
    EXPECT_FALSE(installed.Lines[0]["face"].toString().isEmpty());
    // Installed from its own folder: a link in the user font folder makes it visible.
    const auto listedAfterInstall = FcListFiles();
    ASSERT_TRUE(listedAfterInstall);
    bool seen = false;
    for (const QString& file : *listedAfterInstall)
        seen = seen || QFileInfo(file).canonicalFilePath() == source;
    EXPECT_TRUE(seen);

    // Once more: the engine's rule for an installed face, and a failing exit status.
    const TCliRun again = RunCli({"install", source});
    ASSERT_EQ(again.Lines.size(), 1u);
    EXPECT_EQ(again.ExitCode, 1);
    EXPECT_EQ(again.Lines[0]["status"].toString(), "This font is already installed.");

    const TCliRun uninstalled = RunCli({"uninstall", source});
    ASSERT_EQ(uninstalled.Lines.size(), 1u);
    EXPECT_EQ(uninstalled.ExitCode, 0) << uninstalled.Lines[0]["status"].toString().toStdString();
    // Uninstalling a font installed from its own folder leaves the file itself in place.
    EXPECT_TRUE(QFileInfo::exists(source));
    const auto listedAfterUninstall = FcListFiles();
    ASSERT_TRUE(listedAfterUninstall);
    for (const QString& file : *listedAfterUninstall)
        EXPECT_NE(QFileInfo(file).canonicalFilePath(), source);
}

// This is true when any listed file, once links are resolved, is the source itself.
bool Listed(const QStringList& files, const QString& source)
{
    return std::any_of(files.begin(), files.end(),
                       [&](const QString& file) { return QFileInfo(file).canonicalFilePath() == source; });
}

// The session folder goes at logout with everything loaded or hidden for the session.
void LogOut()
{
    QDir(Q(IsolatedEnvironment::Global().RuntimeDir()) + "/quillmark").removeRecursively();
}

// The walk is recursive and returns the full path of every entry, hidden ones and folders
// included.
QStringList EntriesBelow(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    return entries;
}

QString LinkedFontsFolder() { return Q(IsolatedEnvironment::Global().UserFontFolder()) + "/Linked Fonts"; }

// InstalledLink is the one entry in Linked Fonts, and SessionLink is the one entry in the
// session's fonts folder. Target is the source file itself. OtherLink is a symlink the test makes
// next to the source.
enum class FontPath { InstalledLink, Target, OtherLink, SessionLink };

struct TPathCase {
    const char* Activate;
    const char* Operation;
    FontPath Path;
    bool SourceStays;
};

// A script names a font by whichever path it sees (fc-list reports the link in the user font
// folder); the operation acts on the font all the same, and what it takes back stays taken
// back after the next login.
TEST(FontOperationCli, AnActiveFontIsTheSameFontByEveryPath)
{
    const QString font = SystemTrueTypeFont();
    if (font.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("fc-list")).isEmpty())
        GTEST_SKIP() << "needs fc-list and a TrueType font";
    // Every case first makes the font active, then names it by one of the four paths for the
    // opposite operation. Only delete removes the source file.
    const TPathCase cases[] = {
        {"install", "uninstall", FontPath::InstalledLink, true},
        {"install", "uninstall", FontPath::Target, true},
        {"install", "uninstall", FontPath::OtherLink, true},
        {"install", "delete", FontPath::InstalledLink, false},
        {"load", "unload", FontPath::Target, true},
        {"load", "unload", FontPath::OtherLink, true},
        {"load", "unload", FontPath::SessionLink, true},
    };
    for (const TPathCase& test : cases) {
        SCOPED_TRACE(std::string(test.Operation) + " by path kind " + std::to_string(static_cast<int>(test.Path)));
        // Each case starts with an empty user font folder and no session folder.
        FreshFolder(Q(IsolatedEnvironment::Global().UserFontFolder()));
        LogOut();
        const QString outside = FreshFolder(Q(IsolatedEnvironment::Global().Scratch()) + "/cli-paths");
        const QString source = CopyOfFont(font, outside + "/PathSample.ttf", "path sample");
        const TCliRun activated = RunCli({test.Activate, source});
        ASSERT_EQ(activated.ExitCode, 0);

        QString path = source;
        if (test.Path == FontPath::InstalledLink || test.Path == FontPath::SessionLink) {
            const QString folder = test.Path == FontPath::InstalledLink
                ? LinkedFontsFolder() : Q(IsolatedEnvironment::Global().RuntimeDir()) + "/quillmark/fonts";
            const QStringList links = EntriesBelow(folder);
            // Exactly one link must exist in the chosen folder, and that link is the path handed
            // to the operation.
            ASSERT_EQ(links.size(), 1) << links.join(", ").toStdString();
            path = links.front();
        } else if (test.Path == FontPath::OtherLink) {
            path = outside + "/elsewhere.ttf";
            ASSERT_EQ(::symlink(QFile::encodeName(source).constData(), QFile::encodeName(path).constData()), 0);
        }
        const TCliRun run = RunCli({test.Operation, path});
        ASSERT_EQ(run.Lines.size(), 1u);
        EXPECT_EQ(run.ExitCode, 0) << run.Lines[0]["status"].toString().toStdString();

        // Removing the session folder again stands for the next login. A font that stayed loaded
        // or installed anywhere would then still be listed by fc-list.
        LogOut();
        const auto listed = FcListFiles();
        ASSERT_TRUE(listed);
        EXPECT_FALSE(Listed(*listed, source)) << "the font came back after the next login";
        EXPECT_TRUE(EntriesBelow(LinkedFontsFolder()).isEmpty());
        EXPECT_EQ(QFileInfo::exists(source), test.SourceStays);
    }
}

// Font names are text from the file: they name links and values, never folders.
TEST(FontOperationCli, FontsWithHostileNamesInstallInsideTheUserFontFolder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("fc-list")).isEmpty())
        GTEST_SKIP() << "needs fc-list";
    // The names contain climbing path parts, markup, a slash with quotes, a leading dot, a lone
    // "/" and a control character.
    const std::u16string names[] = {u"../../x", u"Evil</script>", u"sl/ash \"quoted\" 'single'", u".hidden", u"/", u"a\u0001b"};
    const QString root = Q(IsolatedEnvironment::Global().Root());
    for (const std::u16string& name : names) {
        SCOPED_TRACE(QString::fromStdU16String(name).toStdString());
        FreshFolder(Q(IsolatedEnvironment::Global().UserFontFolder()));
        LogOut();
        const QString outside = FreshFolder(Q(IsolatedEnvironment::Global().Scratch()) + "/cli-hostile");
        const QString source = outside + "/Hostile.ttf";
        // The font file is generated in memory, and the hostile text is put into its name fields.
        sfnttest::WriteFile(QFile::encodeName(source).toStdString(),
                            cmaptest::DrawableFont(cmaptest::Cmap({{3, 1, cmaptest::Format4({{0x41, 0x5A, 0, {}}})}}),
                                                   {name, u"Regular", name, u"Hostile-Regular"}));
        // A snapshot of everything below the root before the install. Removing these entries
        // afterwards leaves only what the install added.
        const QStringList before = EntriesBelow(root);

        const TCliRun installed = RunCli({"install", source});
        ASSERT_EQ(installed.Lines.size(), 1u);
        EXPECT_EQ(installed.ExitCode, 0) << installed.Lines[0]["status"].toString().toStdString();
        QStringList added = EntriesBelow(root);
        for (const QString& entry : before)
            added.removeOne(entry);
        // The settings, fontconfig's cache and the session include are written elsewhere;
        // every file the font's name could reach lies among the data and the scratch files.
        const QString userFonts = Q(IsolatedEnvironment::Global().UserFontFolder()) + "/";
        // Among the added entries below the data home or the outside folder, each must lie in the
        // user font folder. A name that escaped into another folder would fail here.
        for (const QString& entry : added)
            if (entry.startsWith(Q(IsolatedEnvironment::Global().DataHome())) || entry.startsWith(outside))
                EXPECT_TRUE(entry.startsWith(userFonts)) << entry.toStdString();
        const QStringList links = EntriesBelow(LinkedFontsFolder());
        ASSERT_EQ(links.size(), 1) << links.join(", ").toStdString();
        // Even for the ".hidden" name, the link does not start with a dot, and it resolves to the
        // source.
        EXPECT_FALSE(QFileInfo(links.front()).fileName().startsWith('.'));
        EXPECT_EQ(QFileInfo(links.front()).canonicalFilePath(), source);
        const auto listed = FcListFiles();
        ASSERT_TRUE(listed);
        EXPECT_TRUE(Listed(*listed, source));

        const TCliRun uninstalled = RunCli({"uninstall", source});
        EXPECT_EQ(uninstalled.ExitCode, 0);
        EXPECT_TRUE(EntriesBelow(LinkedFontsFolder()).isEmpty());
        EXPECT_TRUE(QFileInfo::exists(source));
    }
}

TEST(FontOperationCli, BadCommandLinesAndMissingFiles)
{
    // Exit code 2 marks a command line the CLI refuses: copy without --to, or install without a
    // file.
    EXPECT_EQ(RunCli({"copy", "some.ttf"}).ExitCode, 2) << "copy needs --to";
    EXPECT_EQ(RunCli({"install"}).ExitCode, 2);
    const TCliRun missing = RunCli({"install", Q(IsolatedEnvironment::Global().Scratch()) + "/none.ttf"});
    // A missing file is a failed operation with exit code 1. It still produces one JSON line, with
    // succeeded set to false.
    EXPECT_EQ(missing.ExitCode, 1);
    ASSERT_EQ(missing.Lines.size(), 1u);
    EXPECT_FALSE(missing.Lines[0]["succeeded"].toBool());
}

} // namespace
