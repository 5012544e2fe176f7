// The options as the options dialog writes them: the options the program caches change in
// memory and reach the file when the main window goes; the others are stored at once.

#include "settings/ApplicationRegistrySettings.h"
#include "settings/OptionsValues.h"
#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using platform::RegistryValue;
using settings::TFontViewerRegistrySettings;
using settings::TOptionsValues;
using qmtest::Dword;
using qmtest::Utf16;

namespace {

using S = TFontViewerRegistrySettings;

// SetUp points the fixture's own settings object at the application's base key in the scratch
// store, so Raw reads the very values it writes.
class OptionsValuesTest : public qmtest::ScratchRegistryTest {
protected:
    void SetUp() override
    {
        ScratchRegistryTest::SetUp();
        FSettings.SetBaseRegistryKey(S::ApplicationBaseKey());
    }
    // Reads a value straight from the store under the base key plus subKey, without going through
    // the settings object, so nothing held in memory shows. An empty optional means nothing is
    // stored there.
    std::optional<RegistryValue> Raw(const QString& subKey, const QString& name)
    {
        return Store().QueryValue(S::ApplicationBaseKey() + subKey, name);
    }
    // Every option away from its default.
    static TOptionsValues Changed()
    {
        TOptionsValues v;
        v.GroupsFolder = QStringLiteral("/home/u/Groups");
        v.BackupFontsFolder = QStringLiteral("/home/u/Backup");
        v.ShowValuesInHexNot = true;
        v.ToolbarsUseSmallIcons = true;
        v.OnCloseMinimizeToSystemTray = true;
        v.OnStartupShowWelcome = false;
        v.CopyToFontsFolderTrueTypeAndOpenType = v.CopyToFontsFolderType1 = v.CopyToFontsFolderVectorAndRaster = true;
        v.SmartInstallFonts = v.SmartLoadFonts = v.SmartUninstallFonts = v.SmartUnloadFonts = true;
        v.RestoreOnStartup = true;
        v.AutoCloseAfterSuccessfulFontOperation = true;
        v.GridShowCharacterCodePoint = v.GridShowASCIICharacter = false;
        v.ZoomShowCharacterCodePoint = v.ZoomShowASCIICharacter = v.ZoomShowCharacterName = false;
        // Sizes are text, as the dialog's fields hold them. WriteOptionsValues parses them into
        // numbers.
        v.ImageWidth = QStringLiteral("640");
        v.ImageHeight = QStringLiteral("480");
        v.CopyAsText = true;
        v.ActionForDoubleClick = 2;
        v.WarnFontOperationDelete = v.WarnFontOperationUninstall = v.WarnFontOperationUnloadWhenInstalled = false;
        v.WarnFontOperationDeleteGroup = v.WarnCharacterIsCopiedFromUnactiveFont = false;
        v.UpdateReminder = 3;
        return v;
    }

    S FSettings;
};

// Where one option lives and the type and bytes that Changed() leaves there. Type 4 is a DWORD and
// type 1 UTF-16 text.
struct StoredRow {
    const char* subKey;
    const char* name;
    RegistryValue changed;
};

// Booleans are stored as a type 4 DWORD of 1 or 0.
RegistryValue Bool(bool on)
{
    return {4, Dword(on ? 1 : 0)};
}

// What Changed() stores, at once (registry) or at shutdown (memory).
const std::vector<StoredRow> kRegistryRows = {
    {"\\Options", "AutoCloseAfterSuccessfulFontOperation", Bool(true)},
    {"\\Options\\Character", "CopyAsText", Bool(true)},
    {"\\Options\\Character", "ImageDimensionWidth", {4, Dword(640)}},
    {"\\Options\\Character", "ImageDimensionHeight", {4, Dword(480)}},
    {"\\Options", "OnCloseMinimizeToSystemTray", Bool(true)},
    {"\\Options\\Warn", "FontOperationDelete", Bool(false)},
    {"\\Options\\Warn", "FontOperationUninstall", Bool(false)},
    {"\\Options\\Warn", "FontOperationUnloadWhenInstalled", Bool(false)},
    {"\\Options\\Warn", "FontOperationDeleteGroup", Bool(false)},
    {"\\Options\\Warn", "CharacterIsCopiedFromUnactiveFont", Bool(false)},
    {"\\GUI", "OnStartupShowUpdateReminder", {4, Dword(3)}},
    {"\\Browse", "RestoreOnStartup", Bool(true)},
    {"\\GUI", "ToolbarsUseSmallIcons", Bool(true)},
    {"\\GUI", "OnStartupShowWelcome", Bool(false)},
    {"\\Options\\Folders", "BackupFontsFolder", {1, Utf16(QStringLiteral("/home/u/Backup/"))}},
    {"\\Options\\Folders", "GroupsFolder", {1, Utf16(QStringLiteral("/home/u/Groups/"))}},
};
// Options the program caches. After WriteOptionsValues the store keeps their old values until
// WriteValuesKeptInMemory runs.
const std::vector<StoredRow> kMemoryRows = {
    {"\\Options\\CharacterGrid", "ShowCharacterCodePoint", Bool(false)},
    {"\\Options\\CharacterGrid", "ShowASCIICharacter", Bool(false)},
    {"\\Options\\Character", "ActionForDoubleClick", {4, Dword(2)}},
    {"\\Options\\ZoomPane", "ShowCharacterCodePoint", Bool(false)},
    {"\\Options\\ZoomPane", "ShowASCIICharacter", Bool(false)},
    {"\\Options\\ZoomPane", "ShowCharacterName", Bool(false)},
    {"\\Options", "SmartInstallFonts", Bool(true)},
    {"\\Options", "SmartLoadFonts", Bool(true)},
    {"\\Options", "SmartUninstallFonts", Bool(true)},
    {"\\Options", "SmartUnloadFonts", Bool(true)},
    {"\\Options\\General", "ShowValuesInHexNot", Bool(true)},
    {"\\Options\\InstallFonts", "CopyToFontsFolderTrueTypeAndOpenType", Bool(true)},
    {"\\Options\\InstallFonts", "CopyToFontsFolderType1", Bool(true)},
    {"\\Options\\InstallFonts", "CopyToFontsFolderVectorAndRaster", Bool(true)},
};

} // namespace

// The cached rows' old values are captured first, and some may be absent from the store. Comparing
// the optionals means an absent value must stay absent after the write.
TEST_F(OptionsValuesTest, RegistryOptionsAreStoredAtOnceAndMemoryOptionsWhenTheProgramGoes)
{
    const TOptionsValues before = settings::ReadOptionsValues(FSettings);
    std::map<std::string, std::optional<RegistryValue>> defaults;
    for (const auto& row : kMemoryRows)
        defaults[std::string(row.subKey) + row.name] = Raw(row.subKey, row.name);

    // The registry rows must show their new values in the store straight after this call.
    settings::WriteOptionsValues(FSettings, Changed());
    for (const auto& row : kRegistryRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Raw(row.subKey, row.name), row.changed);
    }
    for (const auto& row : kMemoryRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Raw(row.subKey, row.name), (defaults[std::string(row.subKey) + row.name]));
    }
    // The running program reads the new values all the same.
    TOptionsValues expected = Changed();
    // Reads go through the settings object, which answers cached options from memory. So the
    // result equals Changed() even though the store still holds the old cached values.
    EXPECT_EQ(settings::ReadOptionsValues(FSettings), expected);
    EXPECT_NE(settings::ReadOptionsValues(FSettings), before);
    EXPECT_TRUE(FSettings.HoldsValuesInMemory());

    // Writing the kept values empties memory and puts each cached row into the store.
    FSettings.WriteValuesKeptInMemory();
    EXPECT_FALSE(FSettings.HoldsValuesInMemory());
    for (const auto& row : kMemoryRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Raw(row.subKey, row.name), row.changed);
    }
}

// Inside a TKeepInMemory scope a set goes to memory. After the scope ends, a set goes to the store
// and replaces the held value, so writing the kept values leaves false stored, not the true set
// inside the scope.
TEST_F(OptionsValuesTest, ADirectWriteEndsTheValueHeldInMemory)
{
    {
        const S::TKeepInMemory memory(FSettings);
        FSettings.SetSmartInstallFonts(true);
    }
    EXPECT_TRUE(FSettings.GetSmartInstallFonts());
    FSettings.SetSmartInstallFonts(false);
    EXPECT_FALSE(FSettings.GetSmartInstallFonts());
    FSettings.WriteValuesKeptInMemory();
    EXPECT_EQ(Raw("\\Options", "SmartInstallFonts"), Bool(false));
}

// Only the thread that made the scope keeps values in memory. Another thread's set reaches the
// store at once. This thread's set is absent from the store, yet is read back through the settings
// object.
TEST_F(OptionsValuesTest, KeepingInMemoryAppliesToTheThreadThatAsksForIt)
{
    const S::TKeepInMemory memory(FSettings);
    std::thread other([this] { FSettings.SetSmartLoadFonts(true); });
    other.join();
    EXPECT_EQ(Raw("\\Options", "SmartLoadFonts"), Bool(true));
    FSettings.SetSmartUnloadFonts(true);
    EXPECT_FALSE(Raw("\\Options", "SmartUnloadFonts"));
    EXPECT_TRUE(FSettings.GetSmartUnloadFonts());
}

// Each size falls back on its own when its text is not a number, is empty or overflows: width to
// 400 and height to 300. Spaces around a number are ignored, and zero or negative values are
// stored as given.
TEST_F(OptionsValuesTest, SizesAndFoldersAsTheFieldsHoldThem)
{
    struct Case {
        const char* width;
        const char* height;
        int storedWidth;
        int storedHeight;
    };
    // Each case reads back what the one before stored. The third case follows a stored width of
    // 512 yet stores 400, so a failed parse gives the fixed fallback, not the previous value.
    for (const Case& c : {Case{"abc", "x1", 400, 300}, Case{" 512 ", "", 512, 300}, Case{"99999999999", "12", 400, 12},
                          Case{"-5", "0", -5, 0}}) {
        SCOPED_TRACE(c.width);
        TOptionsValues v = settings::ReadOptionsValues(FSettings);
        v.ImageWidth = QString::fromLatin1(c.width);
        v.ImageHeight = QString::fromLatin1(c.height);
        settings::WriteOptionsValues(FSettings, v);
        EXPECT_EQ(FSettings.GetCharacterImageDimensionWidth(), c.storedWidth);
        EXPECT_EQ(FSettings.GetCharacterImageDimensionHeight(), c.storedHeight);
    }

    // Field text drops the trailing slash except for the root. A stored folder is trimmed and ends
    // in a single slash.
    EXPECT_EQ(settings::FolderFieldText(QStringLiteral("/a/b/")), QStringLiteral("/a/b"));
    EXPECT_EQ(settings::FolderFieldText(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(settings::StoredFolder(QStringLiteral(" /a/b ")), QStringLiteral("/a/b/"));
    EXPECT_EQ(settings::StoredFolder(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
    // An empty backup folder is not the root: the program then takes its first-run folder.
    TOptionsValues v = settings::ReadOptionsValues(FSettings);
    // After trimming, blank text stores an empty string, not "/".
    v.BackupFontsFolder = QStringLiteral("  ");
    settings::WriteOptionsValues(FSettings, v);
    EXPECT_EQ(FSettings.GetBackupFontsFolder(), QString());
}
