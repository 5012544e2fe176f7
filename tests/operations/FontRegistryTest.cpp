// TFontRegistry over the installed-font view: registering and unregistering fonts changes
// what fontconfig (and so every other program) sees.

#include "InstalledFontsTestSupport.h"

#include "fontfile/GeneralFontInfo.h"
#include "operations/FontRegistryUnit.h"
#include "support/LoggerUnit.h"

#include <QDirIterator>

namespace qmtest {
namespace {

using operations::TFontRegistry;
using operations::TFontRegistryItem;

constexpr std::uint8_t kTrueType = fontfile::FontKind::TrueType;
constexpr std::uint8_t kType1 = fontfile::FontKind::PostScriptType1;

// Builds a single-file TrueType item whose fourth field, the outline, stays empty; the tests use
// the same item both to register a font and to name the font to unregister.
TFontRegistryItem Font(const QString& name, const QString& file)
{
    return {name, kTrueType, file, {}};
}

// Puts the metrics file third and the outline fourth. An empty outline, as later tests pass,
// describes an outline file with no metrics, or names a font by just one of its files.
TFontRegistryItem Type1(const QString& name, const QString& metrics, const QString& outline)
{
    return {name, kType1, metrics, outline};
}

// Value name -> file, as a registry loaded afresh sees the Fonts key.
std::map<QString, QString> LoadedFonts()
{
    // A new registry, not the one under test, so the map shows what a later load finds rather than
    // the tested registry's own list.
    TFontRegistry registry(true);
    std::map<QString, QString> entries;
    // A later entry with the same name would overwrite an earlier one, so comparisons against this
    // map rely on the loaded names being distinct.
    for (const auto& entry : registry.FontEntries())
        entries[entry.Name] = entry.Info->FileName;
    return entries;
}

QStringList LinkNames(const QString& folder)
{
    // QDir::System is included so that symbolic links are listed, dangling ones among them.
    // Sorting by name keeps comparisons with literal lists independent of directory order.
    return QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name);
}

QStringList CacheFiles()
{
    QStringList files;
    // The iteration is not recursive, so only files directly in the fontconfig cache folder are
    // compared.
    QDirIterator it(Q(IsolatedEnvironment::Global().CacheHome()) + "/fontconfig", QDir::Files);
    while (it.hasNext())
        files << it.next() + QString::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
    return files;
}

using FontRegistryTest = InstalledFontsTest;

// The value name is the face name plus " (TrueType)". A Type 1 pair shows up under the Type 1
// entries, not the font entries, and both of its file paths are full paths.
TEST_F(FontRegistryTest, LoadsTheInstalledFilesWithFullPaths)
{
    WriteSfntFont(FUserFonts + "/sans.ttf", u"Loaded Sans");
    WriteType1Pair(FSystem + "/ps.pfm", FSystem + "/ps.pfb", "Loaded-Type1");
    TFontRegistry registry(true);
    // The size is asserted first so that indexing [0] below cannot run past the end.
    ASSERT_EQ(registry.FontEntries().size(), 1u);
    EXPECT_EQ(registry.FontEntries()[0].Name, "Loaded Sans (TrueType)");
    EXPECT_EQ(registry.FontEntries()[0].Info->FileName, FUserFonts + "/sans.ttf");
    ASSERT_EQ(registry.Type1Entries().size(), 1u);
    EXPECT_EQ(registry.Type1Entries()[0].Info->FileName, FSystem + "/ps.pfm");
    EXPECT_EQ(registry.Type1Entries()[0].Info->OutlineFileName, FSystem + "/ps.pfb");
    EXPECT_EQ(registry.FontsFolder(), FUserFonts + "/");
}

TEST_F(FontRegistryTest, RegisteringAFileElsewhereIsSeenByAnotherProcess)
{
    // Uses a real installed font, because fc-list below must be able to read the copied file.
    const QString system = SystemTrueTypeFont();
    if (system.isEmpty())
        GTEST_SKIP() << "no TrueType font that fontconfig reads";
    const QString file = FOutside + "/Shared Font.ttf";
    ASSERT_TRUE(QFile::copy(system, file));
    // The link is expected under the value name plus the file's suffix, in the linked-fonts
    // folder.
    const QString link = LinkedFonts() + "/Shared Font (TrueType).ttf";

    // Snapshot taken before registering, so the comparison below shows that registering itself
    // rewrote the cache.
    const QStringList cacheBefore = CacheFiles();
    TFontRegistry registry(true);
    ASSERT_TRUE(registry.RegisterFont(Font("Shared Font (TrueType)", file)));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
    EXPECT_NE(CacheFiles(), cacheBefore) << "fontconfig's cache of the changed folder is written";
    EXPECT_EQ(LoadedFonts()["Shared Font (TrueType)"], file);

    auto listed = FcListFiles();
    // When fc-list is missing, the rest of the test, including the unregister checks, is skipped.
    if (!listed)
        GTEST_SKIP() << "fc-list is not available";
    EXPECT_TRUE(listed->contains(link)) << listed->join('\n').toStdString();

    // Unregistering removes only the link. The target outside every font folder stays, as the next
    // two checks show.
    ASSERT_TRUE(registry.UnregisterFont(Font("Shared Font (TrueType)", file)));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(file)) << "the font file itself stays";
    listed = FcListFiles();
    ASSERT_TRUE(listed);
    EXPECT_FALSE(listed->contains(link));
    EXPECT_TRUE(registry.FontEntries().empty());
}

TEST_F(FontRegistryTest, AFileInTheFontsFolderNeedsNoLink)
{
    // The file is already inside the fonts folder, so registering must not even create the
    // linked-fonts folder.
    WriteSfntFont(FUserFonts + "/here.ttf", u"Here");
    TFontRegistry registry(true);
    ASSERT_TRUE(registry.RegisterFont(Font("Here (TrueType)", FUserFonts + "/here.ttf")));
    EXPECT_FALSE(QFileInfo::exists(LinkedFonts()));
    EXPECT_EQ(LoadedFonts()["Here (TrueType)"], FUserFonts + "/here.ttf");

    // Unregistering is accepted; the file stays installed until it is moved away.
    EXPECT_TRUE(registry.UnregisterFont(Font("Here (TrueType)", FUserFonts + "/here.ttf")));
    EXPECT_TRUE(QFileInfo::exists(FUserFonts + "/here.ttf"));
    // Once the file is moved out of the folder, a fresh load lists nothing, because the listing
    // follows the folder contents.
    ASSERT_TRUE(QFile::rename(FUserFonts + "/here.ttf", FOutside + "/here.ttf"));
    EXPECT_TRUE(LoadedFonts().empty());
}

TEST_F(FontRegistryTest, TakenNamesGetTheNextNumber)
{
    // All three files carry the same face name. first.ttf is already installed and holds the plain
    // name, so the two outside files must take numbered names.
    WriteSfntFont(FUserFonts + "/first.ttf", u"Common", "first");
    WriteSfntFont(FOutside + "/second.ttf", u"Common", "second");
    WriteSfntFont(FOutside + "/third.ttf", u"Common", "third");

    TFontRegistry registry(true);
    ASSERT_TRUE(registry.RegisterFont(Font("Common (TrueType)", FOutside + "/second.ttf")));
    ASSERT_TRUE(registry.RegisterFont(Font("Common (TrueType)", FOutside + "/third.ttf")));
    // The same file again takes its own name, in place.
    ASSERT_TRUE(registry.RegisterFont(Font("Common (TrueType)", FOutside + "/second.ttf")));

    // Only two links exist: first.ttf needs none, and the third call on second.ttf reused its
    // "(0)" value instead of taking "(2)".
    EXPECT_EQ(LinkNames(LinkedFonts()), (QStringList{"Common (TrueType) (0).ttf", "Common (TrueType) (1).ttf"}));
    const std::map<QString, QString> expected{{"Common (TrueType)", FUserFonts + "/first.ttf"},
                                              {"Common (TrueType) (0)", FOutside + "/second.ttf"},
                                              {"Common (TrueType) (1)", FOutside + "/third.ttf"}};
    EXPECT_EQ(LoadedFonts(), expected);
    EXPECT_EQ(registry.FontEntries().size(), 3u);
}

TEST_F(FontRegistryTest, UnregisteringRemovesEveryValueOfTheFileAndNothingElse)
{
    WriteSfntFont(FOutside + "/twice.ttf", u"Twice");
    WriteSfntFont(FOutside + "/other.ttf", u"Other");
    TFontRegistry registry(true);
    // WriteFontValue writes values under arbitrary names, so one file ends up behind two values.
    ASSERT_TRUE(registry.WriteFontValue("Twice A", FOutside + "/twice.ttf"));
    ASSERT_TRUE(registry.WriteFontValue("Twice B", FOutside + "/twice.ttf"));
    ASSERT_TRUE(registry.RegisterFont(Font("Other (TrueType)", FOutside + "/other.ttf")));

    // Unregistering by file removes both values of twice.ttf, even though neither is named "Twice
    // (TrueType)", and leaves the other font's link alone.
    EXPECT_TRUE(registry.UnregisterFont(Font("Twice (TrueType)", FOutside + "/twice.ttf")));
    EXPECT_EQ(LinkNames(LinkedFonts()), QStringList{"Other (TrueType).ttf"});
    // No value points to it any more: success, nothing changes.
    EXPECT_TRUE(registry.UnregisterFont(Font("Twice (TrueType)", FOutside + "/twice.ttf")));
    EXPECT_EQ(LinkNames(LinkedFonts()), QStringList{"Other (TrueType).ttf"});
}

TEST_F(FontRegistryTest, AMissingFileIsNotRegistered)
{
    TFontRegistry registry(true);
    // A missing single file, and below a Type 1 font whose outline was deleted, are both refused.
    // No linked-fonts folder is created and no entry is added.
    EXPECT_FALSE(registry.RegisterFont(Font("Gone (TrueType)", FOutside + "/gone.ttf")));
    WriteType1Pair(FOutside + "/half.pfm", FOutside + "/half.pfb", "Half-Regular");
    QFile::remove(FOutside + "/half.pfb");
    EXPECT_FALSE(registry.RegisterFont(Type1("Half Regular", FOutside + "/half.pfm", FOutside + "/half.pfb")));
    EXPECT_FALSE(QFileInfo::exists(LinkedFonts()));
    EXPECT_TRUE(registry.FontEntries().empty());
    EXPECT_TRUE(registry.Type1Entries().empty());
}

TEST_F(FontRegistryTest, Type1FontsAreLinkedSideBySideAndAlwaysTakeAFreeName)
{
    WriteType1Pair(FOutside + "/ps.pfm", FOutside + "/ps.pfb", "Paired-Bold");
    TFontRegistry registry(true);
    const TFontRegistryItem item = Type1("Paired Bold", FOutside + "/ps.pfm", FOutside + "/ps.pfb");
    ASSERT_TRUE(registry.RegisterFont(item));
    // Unlike a TrueType file, which keeps its name when registered again, the same Type 1 item
    // registered twice gets a second, numbered pair of links.
    ASSERT_TRUE(registry.RegisterFont(item));
    EXPECT_EQ(LinkNames(LinkedFonts()), (QStringList{"Paired Bold (0).pfb", "Paired Bold (0).pfm", "Paired Bold.pfb",
                                                     "Paired Bold.pfm"}));

    // A fresh load resolves both link pairs back to the same outside files.
    TFontRegistry loaded(true);
    ASSERT_EQ(loaded.Type1Entries().size(), 2u);
    for (const auto& entry : loaded.Type1Entries()) {
        EXPECT_EQ(entry.Info->FileName, FOutside + "/ps.pfm");
        EXPECT_EQ(entry.Info->OutlineFileName, FOutside + "/ps.pfb");
    }

    // Either file names the font.
    EXPECT_TRUE(loaded.UnregisterFont(Type1("Paired Bold", FOutside + "/ps.pfb", {})));
    // Unregistering by the outline file alone removed both values, and so all four links.
    EXPECT_TRUE(LinkNames(LinkedFonts()).isEmpty());
    EXPECT_TRUE(loaded.Type1Entries().empty());
}

TEST_F(FontRegistryTest, MetricsTextPairsAndOutlineFilesAloneAreType1Fonts)
{
    WriteType1TextFile(FOutside + "/roman.afm", "Test-Roman");
    WriteType1TextFile(FOutside + "/roman.t1", "Test-Roman");
    WriteType1TextFile(FOutside + "/alone.pfb", "Alone-Bold");
    TFontRegistry registry(true);
    // Besides .pfm/.pfb pairs, an .afm/.t1 text pair and a lone .pfb are accepted, and a missing
    // lone outline is refused.
    ASSERT_TRUE(registry.RegisterFont(Type1("Test Roman", FOutside + "/roman.afm", FOutside + "/roman.t1")));
    ASSERT_TRUE(registry.RegisterFont(Type1("Alone Bold", FOutside + "/alone.pfb", {})));
    EXPECT_FALSE(registry.RegisterFont(Type1("Gone", FOutside + "/gone.pfb", {})));
    EXPECT_EQ(LinkNames(LinkedFonts()), (QStringList{"Alone Bold.pfb", "Test Roman.afm", "Test Roman.t1"}));

    TFontRegistry loaded(true);
    std::map<QString, QStringList> entries;
    for (const auto& entry : loaded.Type1Entries())
        entries[entry.Name] = {entry.Info->FileName, entry.Info->OutlineFileName};
    // An outline file alone is reported with that file as FileName and an empty OutlineFileName.
    EXPECT_EQ(entries, (std::map<QString, QStringList>{{"Alone Bold", {FOutside + "/alone.pfb", ""}},
                                                       {"Test Roman", {FOutside + "/roman.afm", FOutside + "/roman.t1"}}}));
    EXPECT_TRUE(loaded.UnregisterFont(Type1("Alone Bold", FOutside + "/alone.pfb", {})));
    EXPECT_TRUE(loaded.UnregisterFont(Type1("Test Roman", FOutside + "/roman.afm", FOutside + "/roman.t1")));
    EXPECT_TRUE(LinkNames(LinkedFonts()).isEmpty());
}

TEST_F(FontRegistryTest, SystemFontsCannotBeUninstalled)
{
    WriteSfntFont(FSystem + "/system.ttf", u"System Face");
    TFontRegistry registry(true);
    // The file lies in the system folder rather than the user fonts folder, so unregistering fails
    // and both the registry's list and a fresh load still show it.
    EXPECT_FALSE(registry.UnregisterFont(Font("System Face (TrueType)", FSystem + "/system.ttf")));
    EXPECT_TRUE(QFileInfo::exists(FSystem + "/system.ttf"));
    EXPECT_EQ(registry.FontEntries().size(), 1u);
    EXPECT_EQ(LoadedFonts().size(), 1u);
}

TEST_F(FontRegistryTest, AnUnwritableFolderFailsCleanly)
{
    WriteSfntFont(FOutside + "/target.ttf", u"Target");
    // A system-folder link to an outside file, so that unregistering it would mean removing a link
    // from the system folder.
    ASSERT_TRUE(QFile::link(FOutside + "/target.ttf", FSystem + "/target.ttf"));
    QDir().mkpath(LinkedFonts());
    WriteSfntFont(FOutside + "/new.ttf", u"New");
    {
        UnwritableFolder system(FSystem);
        UnwritableFolder linked(LinkedFonts());
        // Making folders unwritable can fail in some environments, for example under a user that
        // ignores permissions, so the test skips instead of failing.
        if (!system.Active() || !linked.Active())
            GTEST_SKIP() << "folders cannot be made unwritable here";
        TFontRegistry registry(true);
        EXPECT_FALSE(registry.UnregisterFont(Font("Target (TrueType)", FOutside + "/target.ttf")));
        EXPECT_TRUE(QFileInfo(FSystem + "/target.ttf").isSymLink());
        EXPECT_EQ(registry.FontEntries().size(), 1u);

        // Logging covers only the RegisterFont call, so error.log holds that failure's message.
        const QString logs = FreshFolder(Q(IsolatedEnvironment::Global().Scratch()) + "/unwritable-logs");
        support::StartLogging(logs, "Quillmark");
        EXPECT_FALSE(registry.RegisterFont(Font("New (TrueType)", FOutside + "/new.ttf")));
        support::StopLogging();
        // The failed registration leaves the in-memory list unchanged at the one system entry.
        EXPECT_EQ(registry.FontEntries().size(), 1u);
        // The log says which link could not be made.
        EXPECT_TRUE(QString::fromUtf8(ReadAll(logs + "/error.log"))
                        .contains("Failed to set data for 'New (TrueType)': Could not create the link " + LinkedFonts()));
    }
    // Checked after the block: the failed registration left no partial link behind.
    EXPECT_TRUE(LinkNames(LinkedFonts()).isEmpty());
}

TEST_F(FontRegistryTest, WithoutTheKeysNothingIsRegisteredAndTheLogSaysWhy)
{
    // Detaches the hive from HKEY_LOCAL_MACHINE, so neither font key can be opened.
    platform::SetHiveForRoot(platform::HKEY_LOCAL_MACHINE, nullptr);
    const QString logs = FreshFolder(Q(IsolatedEnvironment::Global().Scratch()) + "/registry-logs");
    support::StartLogging(logs, "Quillmark");
    WriteSfntFont(FOutside + "/any.ttf", u"Any");
    {
        TFontRegistry registry(true);
        EXPECT_TRUE(registry.FontEntries().empty());
        EXPECT_FALSE(registry.RegisterFont(Font("Any (TrueType)", FOutside + "/any.ttf")));
        // The Type 1 call is expected to fail on the missing key, so the path given as both
        // metrics and outline is never checked.
        EXPECT_FALSE(registry.RegisterFont(Type1("Any", FOutside + "/any.ttf", FOutside + "/any.ttf")));
    }
    support::StopLogging();
    const QString log = QString::fromUtf8(ReadAll(logs + "/error.log"));
    SCOPED_TRACE(log.toStdString());
    QStringList messages;
    for (const QString& line : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        messages << line.section(QLatin1Char(' '), 4).trimmed();
    EXPECT_TRUE(messages.contains("Could not open key: \\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"));
    EXPECT_TRUE(messages.contains(
        "Could not open key: \\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts"));
}

} // namespace
} // namespace qmtest
