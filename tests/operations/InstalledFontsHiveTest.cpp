// The installed-font view: what the Fonts and Type 1 keys show of the font folders, and
// what writing and deleting values does to the folders.

#include "InstalledFontsTestSupport.h"

#include "platform/FontDirs.h"
#include "platform/FontEnumeration.h"

#include <QDateTime>

#include <utime.h>

#include <chrono>
#include <thread>

namespace qmtest {
namespace {

using platform::InstalledFontsHive;
using platform::RegistryHiveError;
using platform::RegistryValue;

// Encodes text as UTF-16 little-endian with a terminating NUL, two bytes per QChar, as REG_SZ data
// is laid out; "A" becomes the bytes 41 00 00 00.
RegistryValue Sz(const QString& text)
{
    QByteArray data;
    for (const QChar c : text + QChar(u'\0'))
        data.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
    return {platform::REG_SZ, data};
}

RegistryValue MultiSz(const QStringList& strings)
{
    // Joining with NUL and appending one more NUL, plus the NUL that Sz adds, ends the data with
    // two NUL code units. For {"T", "/f"} the text is "T\0/f\0\0".
    RegistryValue value = Sz(strings.join(QChar(u'\0')) + QChar(u'\0'));
    value.type = platform::REG_MULTI_SZ;
    return value;
}

using InstalledFontsHiveTest = InstalledFontsTest;

TEST_F(InstalledFontsHiveTest, AFileInTheUserFontFolderIsListedUnderItsRegistryName)
{
    WriteSfntFont(FUserFonts + "/sans.ttf", u"Hive Sans");
    // A font two folders deep must still be found, so folders are listed recursively; readme.txt
    // is not a font and must not appear.
    QDir().mkpath(FUserFonts + "/nested/deeper");
    WriteSfntFont(FUserFonts + "/nested/deeper/serif.ttf", u"Hive Serif");
    qmtest::WriteFile(QFile::encodeName(FUserFonts + "/readme.txt").toStdString(), {'h', 'i'});

    QStringList names = FontNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Hive Sans (TrueType)", "Hive Serif (TrueType)"}));
    // The lower-case query still finds the value, so value lookup ignores case.
    EXPECT_EQ(FontData("hive sans (truetype)"), FUserFonts + "/sans.ttf");
    EXPECT_EQ(FontData("Hive Serif (TrueType)"), FUserFonts + "/nested/deeper/serif.ttf");
    EXPECT_TRUE(Type1Names().isEmpty());
}

TEST_F(InstalledFontsHiveTest, ListingAgainReadsOnlyNewOrChangedFiles)
{
    WriteSfntFont(FUserFonts + "/a.ttf", u"Cached A");
    WriteSfntFont(FUserFonts + "/b.ttf", u"Cached B");
    FontNames();
    // Counter of font files actually read. The first listing read both files, and the listings
    // that follow must read none.
    const auto reads = Hive().FileReads();
    FontNames();
    Type1Names();
    EXPECT_EQ(Hive().FileReads(), reads);

    // Same size, another time stamp: read again, under its new name.
    WriteSfntFont(FUserFonts + "/b.ttf", u"Cached C");
    const QByteArray path = QFile::encodeName(FUserFonts + "/b.ttf");
    // Sets access and modification time to a fixed old value, so the stamp differs from the
    // earlier one even if both writes fall within the same second.
    const utimbuf times{1000000000, 1000000000};
    ASSERT_EQ(::utime(path.constData(), &times), 0);
    EXPECT_EQ(FontNames(), (QStringList{"Cached A (TrueType)", "Cached C (TrueType)"}));
    // Exactly one more read: only b.ttf was read again.
    EXPECT_EQ(Hive().FileReads(), reads + 1);
}

TEST_F(InstalledFontsHiveTest, AListingOfUnchangedFoldersIsKeptUntilSomethingInThemChanges)
{
    WriteSfntFont(FUserFonts + "/a.ttf", u"Kept A");
    WriteSfntFont(FOutside + "/far.ttf", u"Far Font");
    QDir().mkpath(LinkedFonts());
    ASSERT_TRUE(QFile::link(FOutside + "/far.ttf", LinkedFonts() + "/Far.ttf"));
    // Paths changed within the last second are never trusted to be unchanged.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // The link in the linked-fonts folder is listed under its file name without the suffix, "Far",
    // not under the face name in the file.
    EXPECT_EQ(FontNames(), (QStringList{"Far", "Kept A (TrueType)"}));
    // The second call must give the same answer from the listing it kept.
    EXPECT_EQ(FontNames(), (QStringList{"Far", "Kept A (TrueType)"}));

    // The file of a link goes, outside every font folder.
    ASSERT_TRUE(QFile::remove(FOutside + "/far.ttf"));
    // The dangling link drops out, although no font folder changed.
    EXPECT_EQ(FontNames(), (QStringList{"Kept A (TrueType)"}));
    // A file appears in another folder of the view.
    WriteSfntFont(FSystem + "/b.ttf", u"Kept B");
    EXPECT_EQ(FontNames(), (QStringList{"Kept A (TrueType)", "Kept B (TrueType)"}));
    // A font file is overwritten in place by one that cannot be read: listed by its file name.
    const QByteArray size(static_cast<int>(QFileInfo(FUserFonts + "/a.ttf").size()), 'x');
    qmtest::WriteFile(QFile::encodeName(FUserFonts + "/a.ttf").toStdString(),
                      std::vector<std::uint8_t>(size.begin(), size.end()));
    EXPECT_EQ(FontNames(), (QStringList{"a.ttf", "Kept B (TrueType)"}));
}

TEST_F(InstalledFontsHiveTest, RepeatedNamesAreNumberedAndKeepTheirNames)
{
    WriteSfntFont(FUserFonts + "/b.ttf", u"Twin", "b");
    WriteSfntFont(FSystem + "/c.ttf", u"Twin", "c");
    // The user fonts folder is listed before the system folder, so b.ttf takes the plain name and
    // c.ttf takes "(0)".
    EXPECT_EQ(FontNames(), (QStringList{"Twin (TrueType)", "Twin (TrueType) (0)"}));
    EXPECT_EQ(FontData("Twin (TrueType) (0)"), FSystem + "/c.ttf");

    // A file that comes later, even first in folder order, takes the next free name.
    WriteSfntFont(FUserFonts + "/a.ttf", u"Twin", "a");
    // Names already handed out are kept. a.ttf sorts before b.ttf but is new, so it takes "(1)"
    // and b.ttf keeps the plain name.
    EXPECT_EQ(FontNames().size(), 3);
    EXPECT_EQ(FontData("Twin (TrueType)"), FUserFonts + "/b.ttf");
    EXPECT_EQ(FontData("Twin (TrueType) (0)"), FSystem + "/c.ttf");
    EXPECT_EQ(FontData("Twin (TrueType) (1)"), FUserFonts + "/a.ttf");
}

TEST_F(InstalledFontsHiveTest, SymbolicLinksToFontFilesCountAsInstalled)
{
    WriteSfntFont(FOutside + "/real.ttf", u"Linked Elsewhere");
    ASSERT_TRUE(QFile::link(FOutside + "/real.ttf", FUserFonts + "/link.ttf"));
    ASSERT_TRUE(QFile::link(FOutside + "/missing.ttf", FUserFonts + "/dangling.ttf"));
    // The dangling link is skipped, and the live link reports its target's path, not the link's
    // own.
    EXPECT_EQ(FontNames(), QStringList{"Linked Elsewhere (TrueType)"});
    EXPECT_EQ(FontData("Linked Elsewhere (TrueType)"), FOutside + "/real.ttf");
}

TEST_F(InstalledFontsHiveTest, Type1MetricsWithOutlineFileFormOneValue)
{
    WriteType1Pair(FUserFonts + "/ts.pfm", FUserFonts + "/ts.pfb", "TestSerif-Bold");
    // Metrics without an outline file are no usable font.
    WriteType1Pair(FUserFonts + "/alone.pfm", FOutside + "/alone.pfb", "Alone-Regular");

    EXPECT_EQ(Type1Names(), QStringList{"TestSerif Bold"});
    // Type 1 data is a multi-string: a "T" marker, then the metrics path, then the outline path.
    EXPECT_EQ(Type1Data("TestSerif Bold"), (QStringList{"T", FUserFonts + "/ts.pfm", FUserFonts + "/ts.pfb"}));
    // The Type 1 pair does not also appear as a Fonts value.
    EXPECT_TRUE(FontNames().isEmpty());

    // The outline file arriving later is seen.
    QFile::copy(FOutside + "/alone.pfb", FUserFonts + "/alone.pfb");
    EXPECT_EQ(Type1Names(), (QStringList{"Alone Regular", "TestSerif Bold"}));
}

TEST_F(InstalledFontsHiveTest, Type1OutlinesWithMetricsTextOrAloneAreType1Values)
{
    WriteType1TextFile(FUserFonts + "/roman.afm", "Test-Roman");
    WriteType1TextFile(FUserFonts + "/roman.t1", "Test-Roman");
    WriteType1TextFile(FSystem + "/alone.pfb", "Alone-Bold");
    qmtest::WriteFile(QFile::encodeName(FSystem + "/junk.pfa").toStdString(), {'j', 'u', 'n', 'k'});
    WriteType1TextFile(FOutside + "/far.t1", "Far-Regular");

    // The order follows the folders, user fonts before system, not the alphabet. junk.pfa cannot
    // be read and is not listed, and far.t1 outside every folder is not listed.
    EXPECT_EQ(Type1Names(), (QStringList{"Test Roman", "Alone Bold"}));
    EXPECT_EQ(Type1Data("Test Roman"), (QStringList{"T", FUserFonts + "/roman.afm", FUserFonts + "/roman.t1"}));
    // An outline file alone has only the marker and its own path, with no third string.
    EXPECT_EQ(Type1Data("Alone Bold"), (QStringList{"T", FSystem + "/alone.pfb"}));
    EXPECT_TRUE(FontNames().isEmpty());

    // An outline file alone from elsewhere is linked as a font file is.
    Hive().SetValue(InstalledFontsHive::Type1KeyPath(), "Far Regular", MultiSz({"T", FOutside + "/far.t1"}));
    // The link takes the value name plus the outline's own suffix.
    EXPECT_EQ(QFileInfo(LinkedFonts() + "/Far Regular.t1").symLinkTarget(), FOutside + "/far.t1");
    EXPECT_EQ(Type1Data("Far Regular"), (QStringList{"T", FOutside + "/far.t1"}));
    EXPECT_TRUE(Hive().DeleteValue(InstalledFontsHive::Type1KeyPath(), "Far Regular"));
    EXPECT_FALSE(QFileInfo(LinkedFonts() + "/Far Regular.t1").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(FOutside + "/far.t1"));
}

TEST_F(InstalledFontsHiveTest, WritingAValueForAFileElsewherePlacesALink)
{
    WriteSfntFont(FOutside + "/away.ttf", u"Away");
    // The "(0)" in the written name is kept as given: the link and the listed value both carry it
    // unchanged.
    Hive().SetValue(InstalledFontsHive::FontsKeyPath(), "Away (TrueType) (0)", Sz(FOutside + "/away.ttf"));

    const QString link = LinkedFonts() + "/Away (TrueType) (0).ttf";
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), FOutside + "/away.ttf");
    EXPECT_EQ(FontNames(), QStringList{"Away (TrueType) (0)"});
    EXPECT_EQ(FontData("Away (TrueType) (0)"), FOutside + "/away.ttf");

    EXPECT_TRUE(Hive().DeleteValue(InstalledFontsHive::FontsKeyPath(), "Away (TrueType) (0)"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(FOutside + "/away.ttf"));
    EXPECT_TRUE(FontNames().isEmpty());
    // Deleting a value that no longer exists returns false instead of throwing.
    EXPECT_FALSE(Hive().DeleteValue(InstalledFontsHive::FontsKeyPath(), "Away (TrueType) (0)"));
}

TEST_F(InstalledFontsHiveTest, WritesThatCannotBeMadeFailWithTheirReason)
{
    WriteSfntFont(FOutside + "/x.ttf", u"X");
    WriteSfntFont(FSystem + "/system.ttf", u"Sys");
    qmtest::WriteFile(QFile::encodeName(FOutside + "/blocker").toStdString(), {'x'});
    QDir().mkpath(LinkedFonts());

    const QString fonts = InstalledFontsHive::FontsKeyPath();
    struct Case {
        const char* what;
        QString key;
        QString name;
        RegistryValue value;
    };
    const Case cases[] = {
        {"missing file", fonts, "M", Sz(FOutside + "/missing.ttf")},
        {"relative path", fonts, "R", Sz("sub/x.ttf")},
        {"not a text", fonts, "N", {platform::REG_DWORD, QByteArray(4, '\0')}},
        {"Type 1 without outline", InstalledFontsHive::Type1KeyPath(), "T", MultiSz({"T", FOutside + "/x.ttf"})},
        {"another key", "SOFTWARE\\Other", "V", Sz(FOutside + "/x.ttf")},
    };
    for (const Case& c : cases)
        EXPECT_THROW(Hive().SetValue(c.key, c.name, c.value), RegistryHiveError) << c.what;

    // A file that lies in a font folder other than the install target is not this view's to
    // uninstall.
    EXPECT_THROW(Hive().DeleteValue(fonts, "Sys (TrueType)"), RegistryHiveError);
    // The refused delete left the system font file in place.
    EXPECT_TRUE(QFileInfo::exists(FSystem + "/system.ttf"));
}

// Value names come from font files: a link is named by a safe form of the name, never over
// another file or another font's link, and the value keeps the name it was written with.
TEST_F(InstalledFontsHiveTest, NamesThatAreNoFileNamesLinkUnderSafeNames)
{
    for (const char* file : {"x", "y", "z", "w"})
        WriteSfntFont(FOutside + "/" + file + ".ttf", u"Any", file);
    QDir().mkpath(LinkedFonts());
    // A plain user file that already holds the name "Taken.ttf" in the linked-fonts folder.
    qmtest::WriteFile(QFile::encodeName(LinkedFonts() + "/Taken.ttf").toStdString(), {'u', 's', 'e', 'r'});
    const QString fonts = InstalledFontsHive::FontsKeyPath();

    struct Case {
        QString Name;
        QString File;
        QString Link;
    };
    // "/" becomes "_", so "a_b (TrueType)" collides with the first link and takes "(0)". "Taken"
    // is held by the user file and becomes "Taken (0)". In "../..", the leading dot and the slash
    // are replaced, giving "_._.." plus ".ttf".
    const Case cases[] = {
        {"a/b (TrueType)", FOutside + "/x.ttf", "a_b (TrueType).ttf"},
        {"a_b (TrueType)", FOutside + "/y.ttf", "a_b (TrueType) (0).ttf"},
        {"Taken", FOutside + "/z.ttf", "Taken (0).ttf"},
        {"../..", FOutside + "/w.ttf", "_._...ttf"},
    };
    for (const Case& c : cases) {
        Hive().SetValue(fonts, c.Name, Sz(c.File));
        EXPECT_EQ(QFileInfo(LinkedFonts() + "/" + c.Link).symLinkTarget(), c.File) << c.Link.toStdString();
    }
    // The user file's contents are untouched, and no file was created or moved among the outside
    // targets.
    EXPECT_EQ(ReadAll(LinkedFonts() + "/Taken.ttf"), QByteArray("user"));
    EXPECT_EQ(QDir(FOutside).entryList(QDir::Files).size(), 4);
    // Each value reads back under the name it was written with, not under its link's safe name.
    for (const Case& c : cases)
        EXPECT_EQ(FontData(c.Name), c.File) << c.Name.toStdString();

    EXPECT_TRUE(Hive().DeleteValue(fonts, "a/b (TrueType)"));
    EXPECT_FALSE(QFileInfo(LinkedFonts() + "/a_b (TrueType).ttf").isSymLink());
    // Deleting "a/b" removes its own safe-named link and leaves the numbered link of "a_b" alone.
    EXPECT_EQ(QFileInfo(LinkedFonts() + "/a_b (TrueType) (0).ttf").symLinkTarget(), FOutside + "/y.ttf");
}

TEST_F(InstalledFontsHiveTest, OnlyTheTwoFontKeysExist)
{
    // The path components leading to the two font keys exist, and a path differing only in case
    // still matches.
    EXPECT_TRUE(Hive().KeyExists(InstalledFontsHive::FontsKeyPath()));
    EXPECT_TRUE(Hive().KeyExists("software\\microsoft\\windows nt\\currentversion\\type 1 installer\\type 1 fonts"));
    EXPECT_TRUE(Hive().KeyExists("SOFTWARE\\Microsoft"));
    EXPECT_FALSE(Hive().KeyExists("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts"));
    EXPECT_FALSE(Hive().KeyExists("SYSTEM"));
    // Creating a key is accepted only for a key that already exists. Any other key throws, and the
    // font keys cannot be deleted.
    EXPECT_THROW(Hive().CreateKey("SOFTWARE\\Brindlecote"), RegistryHiveError);
    EXPECT_NO_THROW(Hive().CreateKey(InstalledFontsHive::FontsKeyPath()));
    EXPECT_THROW(Hive().DeleteKey(InstalledFontsHive::FontsKeyPath()), RegistryHiveError);
    EXPECT_TRUE(Hive().ValueNames("SOFTWARE").isEmpty());

    // The TRegistry wrapper, rooted at HKEY_LOCAL_MACHINE with paths that start with a backslash,
    // sees the same keys and nothing more.
    platform::TRegistry registry;
    registry.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.OpenKey("\\SOFTWARE\\Brindlecote\\Quillmark", false));
    EXPECT_TRUE(registry.OpenKey("\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", false));
}

TEST(InstalledFontFolders, FontconfigFoldersWithTheUserFontFolderFirst)
{
    QStringList folders = platform::PersistentFontFolders();
    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(folders.first(), Q(IsolatedEnvironment::Global().UserFontFolder()));
    EXPECT_TRUE(folders.contains("/usr/share/fonts"));
    // removeDuplicates returns the number it removed, so zero means the list held no folder twice.
    EXPECT_EQ(folders.removeDuplicates(), 0);
}

TEST(InstalledFontFolders, AFolderTheUserConfigurationAddsIsSeenAtTheNextCall)
{
    const QString extra = Q(IsolatedEnvironment::Global().Scratch()) + "/user-configured-fonts";
    // fontconfig reads a user configuration from fontconfig/fonts.conf under XDG_CONFIG_HOME.
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/fontconfig/fonts.conf";
    ASSERT_FALSE(platform::PersistentFontFolders().contains(extra));

    QDir().mkpath(QFileInfo(config).absolutePath());
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<fontconfig><dir>" + QFile::encodeName(extra) + "</dir></fontconfig>\n");
    file.close();
    // The new folder is seen without any reload call; removing the file drops it again at the next
    // call.
    EXPECT_TRUE(platform::PersistentFontFolders().contains(extra));

    ASSERT_TRUE(QFile::remove(config));
    EXPECT_FALSE(platform::PersistentFontFolders().contains(extra));
}

TEST(InstalledFontFolders, TheEnumerationsConfigurationGivesTheConfiguredFoldersOnly)
{
    const QString extra = Q(IsolatedEnvironment::Global().Scratch()) + "/enumeration-configured-fonts";
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/fontconfig/fonts.conf";
    QDir().mkpath(QFileInfo(config).absolutePath());
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<fontconfig><dir>" + QFile::encodeName(extra) + "</dir></fontconfig>\n");
    file.close();
    // Older than a second, the configuration's stamps are trusted: the folder list the
    // enumeration hands on is kept, not read again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));

    // The enumeration loads the changed configuration first and hands it on.
    ASSERT_TRUE(platform::EnumerateSystemFonts());
    const QStringList folders = platform::PersistentFontFolders();
    EXPECT_TRUE(folders.contains(extra));
    // Only configured folders are handed on, never the sub-folders the enumeration scanned below
    // /usr/share/fonts.
    for (const QString& folder : folders)
        EXPECT_FALSE(folder.startsWith("/usr/share/fonts/")) << "a scanned sub-folder: " << folder.toStdString();

    ASSERT_TRUE(QFile::remove(config));
    // Removing the configuration changes its stamps, so the kept list is read again and loses the
    // folder.
    EXPECT_FALSE(platform::PersistentFontFolders().contains(extra));
}

TEST(InstalledFontFolders, TheDefaultViewShowsTheSystemFonts)
{
    const QString system = SystemTrueTypeFont();
    if (system.isEmpty())
        GTEST_SKIP() << "no TrueType font below /usr/share/fonts";
    // A default-constructed hive, not the fixture's Hive(), so it shows the real system folders.
    InstalledFontsHive hive;
    const QStringList names = hive.ValueNames(InstalledFontsHive::FontsKeyPath());
    QString systemName;
    for (const QString& name : names) {
        const auto value = hive.QueryValue(InstalledFontsHive::FontsKeyPath(), name);
        // The text up to the first NUL is the font's file path, compared against the known system
        // file.
        if (value && TextOf(*value).section(QChar(u'\0'), 0, 0) == system)
            systemName = name;
    }
    ASSERT_FALSE(systemName.isEmpty()) << system.toStdString();

    // A system font is not uninstalled, whoever runs the program.
    EXPECT_THROW(hive.DeleteValue(InstalledFontsHive::FontsKeyPath(), systemName), RegistryHiveError);
    EXPECT_TRUE(QFileInfo::exists(system));
    // The refused delete leaves the value listed as well as the file in place.
    EXPECT_TRUE(hive.ValueNames(InstalledFontsHive::FontsKeyPath()).contains(systemName));
}

} // namespace
} // namespace qmtest
