/*
 * Reads and writes application settings as named values under HKEY_CURRENT_USER, each at
 * BaseRegistryKey() plus a subkey that starts with a backslash. One shared instance is reached
 * through AccessInstance and Instance, and OpenApplicationSettings points it at the application's
 * base key. Integer and boolean writes can be deferred: while a TKeepInMemory for this object
 * lives on the current thread, setters place the values in FHeld, getters return held values
 * before registry values, and WriteValuesKeptInMemory writes them out later. Float and text values
 * go straight to the registry. The rest of the file is one getter/setter pair per stored value,
 * each naming its subkey, value name and default.
 */
#include "settings/ApplicationRegistrySettings.h"

#include "platform/Places.h"

#include <QStandardPaths>

namespace settings {

namespace {

// Default text for the left page footer. It is used only as the fallback in GetPrintFooterLeft,
// when the registry has no value.
const QString kDefaultFooterLeft = QStringLiteral(
    "Printed with Quillmark from Brindlecote. Download the latest release from https://www.brindlecote.com/");
// The subkeys start with a backslash because they are appended directly to BaseRegistryKey() with
// no separator. Several getters below spell "\\GUI" literally, and that is the same subkey as
// kGuiKey.
const QString kGuiKey = QStringLiteral("\\GUI");
const QString kOptionsKey = QStringLiteral("\\Options");
const QString kMainWindowKey = QStringLiteral("\\Position\\Main Window");
const QString kToolbarsKey = QStringLiteral("\\Position\\Toolbars");
const QString kColumnsKey = QStringLiteral("\\Columns");

// Reference day for stored dates: day number 0 is this day, 1 is the day after and -1 the day
// before.
const QDate kDayZero(1899, 12, 30);

// The settings object whose setters this thread keeps in memory (a TKeepInMemory lives).
thread_local const TFontViewerRegistrySettings* tKeptInMemoryBy = nullptr;

// Adds a forward slash only when the folder lacks one; for example "D:/Docs" becomes "D:/Docs/". A
// folder ending in a backslash still gets '/' appended, and an empty string becomes "/".
QString WithTrailingSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

// The factory runs only when AccessInstanceWith needs to create the shared object. A null result
// is passed on as null. An existing instance of a different TBaseRegistrySettings class makes this
// throw std::logic_error instead of returning a wrong pointer.
TFontViewerRegistrySettings* TFontViewerRegistrySettings::AccessInstance(int request)
{
    TBaseRegistrySettings* instance =
        AccessInstanceWith(request, [] { return new TFontViewerRegistrySettings(); });
    if (!instance)
        return nullptr;
    auto* settings = dynamic_cast<TFontViewerRegistrySettings*>(instance);
    if (!settings)
        throw std::logic_error("The settings instance was created as another class");
    return settings;
}

// Returns the shared object, obtained with request 1, as a reference.
TFontViewerRegistrySettings& TFontViewerRegistrySettings::Instance()
{
    return *AccessInstance(1);
}

// Sets the base key before returning. Every key path built afterwards starts with
// ApplicationBaseKey(), so this should run before the getters and setters are used.
TFontViewerRegistrySettings& TFontViewerRegistrySettings::OpenApplicationSettings()
{
    AccessInstance(1)->SetBaseRegistryKey(ApplicationBaseKey());
    return Instance();
}

// Root path of every stored value. The Print Options dialog also appends its own subkey to it to
// store its position.
QString TFontViewerRegistrySettings::ApplicationBaseKey()
{
    return QStringLiteral("Software\\Brindlecote\\Quillmark\\2.0");
}

// Uses the user's documents folder. When Qt reports that location as empty, it uses the program
// folder instead. Either way the result ends in '/', so names can simply be appended.
QString TFontViewerRegistrySettings::FirstRunFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return WithTrailingSeparator(documents.isEmpty() ? platform::places::ProgramFolder() : documents);
}

// Stores two subfolders of FirstRunFolder(); with "D:/Docs/" the backup folder becomes
// "D:/Docs/Uninstalled Fonts/". These are text values, so they are written at once even inside a
// TKeepInMemory scope.
void TFontViewerRegistrySettings::StoreFirstRunFolders()
{
    const QString folder = FirstRunFolder();
    SetBackupFontsFolder(folder + QStringLiteral("Uninstalled Fonts/"));
    SetGroupsFolder(folder + QStringLiteral("My Font Groups/"));
}

// Counts days from kDayZero; later days give positive numbers and earlier days negative ones.
// daysTo returns a 64-bit count, which is narrowed to int for storage.
int TFontViewerRegistrySettings::DayNumber(const QDate& date)
{
    return static_cast<int>(kDayZero.daysTo(date));
}

// Reverses DayNumber: DateFromDayNumber(DayNumber(d)) gives d back for any d within int range.
QDate TFontViewerRegistrySettings::DateFromDayNumber(int dayNumber)
{
    return kDayZero.addDays(dayNumber);
}

// A value held in memory for the same key path and name wins over the registry. This makes a
// deferred write visible to readers right away.
int TFontViewerRegistrySettings::StoredInteger(const QString& subKey, const QString& name, int defaultValue)
{
    const QString keyPath = BaseRegistryKey() + subKey;
    if (const auto held = FHeld.Find(keyPath, name))
        return *held;
    // With nothing held, it reads the registry and returns defaultValue when the value is missing.
    return GetInteger(HKEY_CURRENT_USER, keyPath, defaultValue, name);
}

// Integer setter used by all the integer Set... methods. Whether the write is deferred depends on
// this object owning the current thread's TKeepInMemory scope.
void TFontViewerRegistrySettings::StoreInteger(const QString& subKey, const QString& name, int value)
{
    const QString keyPath = BaseRegistryKey() + subKey;
    if (KeepingInMemory()) {
        // Marked as not boolean, so WriteValuesKeptInMemory later writes it with SetInteger.
        FHeld.Hold({keyPath, name, value, false});
        return;
    }
    // Writes first and forgets the held copy second. A stale held value would otherwise shadow the
    // new registry value in StoredInteger, and if the write throws, the held value stays in use.
    SetInteger(HKEY_CURRENT_USER, keyPath, value, name);
    FHeld.Forget(keyPath, name);
}

// Any nonzero held value reads as true. StoreBoolean itself only holds 1 or 0.
bool TFontViewerRegistrySettings::StoredBoolean(const QString& subKey, const QString& name, bool defaultValue)
{
    const QString keyPath = BaseRegistryKey() + subKey;
    if (const auto held = FHeld.Find(keyPath, name))
        return *held != 0;
    return GetBoolean(HKEY_CURRENT_USER, keyPath, defaultValue, name);
}

void TFontViewerRegistrySettings::StoreBoolean(const QString& subKey, const QString& name, bool value)
{
    const QString keyPath = BaseRegistryKey() + subKey;
    if (KeepingInMemory()) {
        // Held as 1 or 0, with IsBoolean true, so the later flush writes it back with SetBoolean.
        FHeld.Hold({keyPath, name, value ? 1 : 0, true});
        return;
    }
    // Same order as StoreInteger: registry first, then the held copy is dropped.
    SetBoolean(HKEY_CURRENT_USER, keyPath, value, name);
    FHeld.Forget(keyPath, name);
}

// No held-value lookup. Floats are read from and written to the registry immediately, even while a
// TKeepInMemory scope is active.
double TFontViewerRegistrySettings::StoredFloat(const QString& subKey, const QString& name, double defaultValue)
{
    return GetFloat(HKEY_CURRENT_USER, BaseRegistryKey() + subKey, defaultValue, name);
}

void TFontViewerRegistrySettings::StoreFloat(const QString& subKey, const QString& name, double value)
{
    SetFloat(HKEY_CURRENT_USER, BaseRegistryKey() + subKey, value, name);
}

// Text values also bypass FHeld, so a StoreText inside a keep-in-memory scope reaches the registry
// at once.
QString TFontViewerRegistrySettings::StoredText(const QString& subKey, const QString& name, const QString& defaultValue)
{
    return GetWideString(HKEY_CURRENT_USER, BaseRegistryKey() + subKey, defaultValue, name);
}

void TFontViewerRegistrySettings::StoreText(const QString& subKey, const QString& name, const QString& value)
{
    SetWideString(HKEY_CURRENT_USER, BaseRegistryKey() + subKey, value, name);
}

// Makes settings the owner of deferred writes on this thread and remembers the previous owner.
// Nested scopes therefore form a stack.
TFontViewerRegistrySettings::TKeepInMemory::TKeepInMemory(TFontViewerRegistrySettings& settings)
    : FPrevious(tKeptInMemoryBy)
{
    tKeptInMemoryBy = &settings;
}

// Restores the previous owner, so when an inner scope ends, keeping returns to the outer scope's
// object. Scopes must end in the reverse order of creation. Values still held are not written
// here; WriteValuesKeptInMemory does that.
TFontViewerRegistrySettings::TKeepInMemory::~TKeepInMemory()
{
    tKeptInMemoryBy = FPrevious;
}

// True only on a thread whose innermost TKeepInMemory was made for this object. Other threads and
// other settings objects write through.
bool TFontViewerRegistrySettings::KeepingInMemory() const
{
    return tKeptInMemoryBy == this;
}

// Takes every held value out of FHeld and writes each one with the setter matching its IsBoolean
// flag. It does not check KeepingInMemory, so it can be called after the scope has ended.
void TFontViewerRegistrySettings::WriteValuesKeptInMemory()
{
    std::vector<THeldSettingValue> values = FHeld.TakeAll();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const THeldSettingValue& value = values[i];
        // If a write fails, the failed value and every value after it are held again and the
        // exception is rethrown. Values already written are not held again. Example: with three
        // held values and the second write throwing, the first is in the registry, the second and
        // third are back in FHeld, and the caller sees the exception.
        try {
            if (value.IsBoolean)
                SetBoolean(HKEY_CURRENT_USER, value.KeyPath, value.Value != 0, value.Name);
            else
                SetInteger(HKEY_CURRENT_USER, value.KeyPath, value.Value, value.Name);
        } catch (...) {
            // What was not written stays the value the program uses.
            for (std::size_t j = i; j < values.size(); ++j)
                FHeld.Hold(values[j]);
            throw;
        }
    }
}

// With no stored value, the default is today's day number, so a missing value reads as the current
// date.
QDate TFontViewerRegistrySettings::GetLastUpdateReminderDate()
{
    return DateFromDayNumber(
        StoredInteger(kGuiKey, QStringLiteral("LastUpdateReminderDate"), DayNumber(QDate::currentDate())));
}

// Stored as an integer, so inside a TKeepInMemory scope the date is held until the flush.
void TFontViewerRegistrySettings::SetLastUpdateReminderDate(const QDate& value)
{
    StoreInteger(kGuiKey, QStringLiteral("LastUpdateReminderDate"), DayNumber(value));
}

// Uses FindWideString rather than StoredText, so a missing value gives std::nullopt instead of a
// default string. Callers can then tell "never saved" from an empty position.
std::optional<QString> TFontViewerRegistrySettings::GetMainWindowPosition()
{
    return FindWideString(HKEY_CURRENT_USER, BaseRegistryKey() + kMainWindowKey, QStringLiteral("Position"));
}

// Written through StoreText, so it goes straight to the registry.
void TFontViewerRegistrySettings::SetMainWindowPosition(const QString& value)
{
    StoreText(kMainWindowKey, QStringLiteral("Position"), value);
}

// Loads the toolbar state as a byte stream and passes on LoadSettingStream's result, so false
// leaves the caller to keep its own layout.
bool TFontViewerRegistrySettings::LoadToolbarsState(QByteArray& state)
{
    return LoadSettingStream(kToolbarsKey, QStringLiteral("State"), state);
}

void TFontViewerRegistrySettings::SaveToolbarsState(const QByteArray& state)
{
    SaveSettingStream(kToolbarsKey, QStringLiteral("State"), state);
}

// Favorites, Text Samples and Preview Text all live under kOptionsKey as byte-stream values, told
// apart only by value name.
bool TFontViewerRegistrySettings::LoadFavorites(QByteArray& stream)
{
    return LoadSettingStream(kOptionsKey, QStringLiteral("Favorites"), stream);
}

void TFontViewerRegistrySettings::SaveFavorites(const QByteArray& stream)
{
    SaveSettingStream(kOptionsKey, QStringLiteral("Favorites"), stream);
}

bool TFontViewerRegistrySettings::LoadTextSamples(QByteArray& stream)
{
    return LoadSettingStream(kOptionsKey, QStringLiteral("Text Samples"), stream);
}

void TFontViewerRegistrySettings::SaveTextSamples(const QByteArray& stream)
{
    SaveSettingStream(kOptionsKey, QStringLiteral("Text Samples"), stream);
}

bool TFontViewerRegistrySettings::LoadPreviewTexts(QByteArray& stream)
{
    return LoadSettingStream(kOptionsKey, QStringLiteral("Preview Text"), stream);
}

void TFontViewerRegistrySettings::SavePreviewTexts(const QByteArray& stream)
{
    SaveSettingStream(kOptionsKey, QStringLiteral("Preview Text"), stream);
}

// listName is used as the value name, so each list's column layout is a separate value under
// kColumnsKey. Two lists with the same name share one value.
bool TFontViewerRegistrySettings::LoadColumnLayout(const QString& listName, QByteArray& stream)
{
    return LoadSettingStream(kColumnsKey, listName, stream);
}

void TFontViewerRegistrySettings::SaveColumnLayout(const QString& listName, const QByteArray& stream)
{
    SaveSettingStream(kColumnsKey, listName, stream);
}

// One getter and one setter per stored value: subkey, value name, default.

bool TFontViewerRegistrySettings::GetFirstRun()
{
    // Defaults to true, so a missing value counts as a first run. It is stored as a boolean and
    // can therefore be held in memory.
    return StoredBoolean(QStringLiteral("\\Setup"), QStringLiteral("FirstRun"), true);
}

void TFontViewerRegistrySettings::SetFirstRun(bool value)
{
    StoreBoolean(QStringLiteral("\\Setup"), QStringLiteral("FirstRun"), value);
}

int TFontViewerRegistrySettings::GetActiveTheme()
{
    // The active theme is an integer index under its own subkey, defaulting to 0.
    return StoredInteger(QStringLiteral("\\Themes"), QStringLiteral("ActiveTheme"), 0);
}

void TFontViewerRegistrySettings::SetActiveTheme(int value)
{
    StoreInteger(QStringLiteral("\\Themes"), QStringLiteral("ActiveTheme"), value);
}

int TFontViewerRegistrySettings::GetSelectedCharacter()
{
    // The selected character is stored as an integer with default 65.
    return StoredInteger(QStringLiteral("\\SelectedFont"), QStringLiteral("Character"), 65);
}

void TFontViewerRegistrySettings::SetSelectedCharacter(int value)
{
    StoreInteger(QStringLiteral("\\SelectedFont"), QStringLiteral("Character"), value);
}

int TFontViewerRegistrySettings::GetZoomCharacterSizeIndex()
{
    // "\\GUI" here is the same subkey as kGuiKey, so these size indexes sit next to
    // LastUpdateReminderDate. The three size indexes have defaults of 3, 2 and 2.
    return StoredInteger(QStringLiteral("\\GUI"), QStringLiteral("ZoomCharacterSizeIndex"), 3);
}

void TFontViewerRegistrySettings::SetZoomCharacterSizeIndex(int value)
{
    StoreInteger(QStringLiteral("\\GUI"), QStringLiteral("ZoomCharacterSizeIndex"), value);
}

int TFontViewerRegistrySettings::GetFontsPreviewSizeIndex()
{
    return StoredInteger(QStringLiteral("\\GUI"), QStringLiteral("FontsPreviewSizeIndex"), 2);
}

void TFontViewerRegistrySettings::SetFontsPreviewSizeIndex(int value)
{
    StoreInteger(QStringLiteral("\\GUI"), QStringLiteral("FontsPreviewSizeIndex"), value);
}

int TFontViewerRegistrySettings::GetCharacterGridCellSizeIndex()
{
    return StoredInteger(QStringLiteral("\\GUI"), QStringLiteral("CharacterGridCellSizeIndex"), 2);
}

void TFontViewerRegistrySettings::SetCharacterGridCellSizeIndex(int value)
{
    StoreInteger(QStringLiteral("\\GUI"), QStringLiteral("CharacterGridCellSizeIndex"), value);
}

int TFontViewerRegistrySettings::GetSampleFontSize()
{
    // The sample size defaults to 18 and the alignment to 0; both are integers in the same subkey.
    return StoredInteger(QStringLiteral("\\GUI"), QStringLiteral("SampleFontSize"), 18);
}

void TFontViewerRegistrySettings::SetSampleFontSize(int value)
{
    StoreInteger(QStringLiteral("\\GUI"), QStringLiteral("SampleFontSize"), value);
}

int TFontViewerRegistrySettings::GetSampleFontAlignment()
{
    return StoredInteger(QStringLiteral("\\GUI"), QStringLiteral("SampleFontAlignment"), 0);
}

void TFontViewerRegistrySettings::SetSampleFontAlignment(int value)
{
    StoreInteger(QStringLiteral("\\GUI"), QStringLiteral("SampleFontAlignment"), value);
}

bool TFontViewerRegistrySettings::GetToolbarsUseSmallIcons()
{
    // These GUI flags are booleans: small icons are off and the welcome screen is on unless stored
    // otherwise.
    return StoredBoolean(QStringLiteral("\\GUI"), QStringLiteral("ToolbarsUseSmallIcons"), false);
}

void TFontViewerRegistrySettings::SetToolbarsUseSmallIcons(bool value)
{
    StoreBoolean(QStringLiteral("\\GUI"), QStringLiteral("ToolbarsUseSmallIcons"), value);
}

bool TFontViewerRegistrySettings::GetOnStartupShowWelcome()
{
    return StoredBoolean(QStringLiteral("\\GUI"), QStringLiteral("OnStartupShowWelcome"), true);
}

void TFontViewerRegistrySettings::SetOnStartupShowWelcome(bool value)
{
    StoreBoolean(QStringLiteral("\\GUI"), QStringLiteral("OnStartupShowWelcome"), value);
}

int TFontViewerRegistrySettings::GetOnStartupShowUpdateReminder()
{
    // Although named like a flag, this is an integer value defaulting to 2, read and written
    // through the integer path.
    return StoredInteger(QStringLiteral("\\GUI"), QStringLiteral("OnStartupShowUpdateReminder"), 2);
}

void TFontViewerRegistrySettings::SetOnStartupShowUpdateReminder(int value)
{
    StoreInteger(QStringLiteral("\\GUI"), QStringLiteral("OnStartupShowUpdateReminder"), value);
}

QString TFontViewerRegistrySettings::GetSelectedPath()
{
    // The browse path is text and is written immediately. The default is an empty string.
    return StoredText(QStringLiteral("\\Browse"), QStringLiteral("SelectedPath"), QString());
}

void TFontViewerRegistrySettings::SetSelectedPath(const QString& value)
{
    StoreText(QStringLiteral("\\Browse"), QStringLiteral("SelectedPath"), value);
}

bool TFontViewerRegistrySettings::GetIncludeSubFolders()
{
    // The browse flags default to false.
    return StoredBoolean(QStringLiteral("\\Browse"), QStringLiteral("IncludeSubFolders"), false);
}

void TFontViewerRegistrySettings::SetIncludeSubFolders(bool value)
{
    StoreBoolean(QStringLiteral("\\Browse"), QStringLiteral("IncludeSubFolders"), value);
}

bool TFontViewerRegistrySettings::GetRestoreOnStartup()
{
    return StoredBoolean(QStringLiteral("\\Browse"), QStringLiteral("RestoreOnStartup"), false);
}

void TFontViewerRegistrySettings::SetRestoreOnStartup(bool value)
{
    StoreBoolean(QStringLiteral("\\Browse"), QStringLiteral("RestoreOnStartup"), value);
}

int TFontViewerRegistrySettings::GetBrowseSplitterHeight()
{
    // Both splitter heights share one subkey, with value names Browse and Groups, and both default
    // to 122.
    return StoredInteger(QStringLiteral("\\Position\\Splitters"), QStringLiteral("Browse"), 122);
}

void TFontViewerRegistrySettings::SetBrowseSplitterHeight(int value)
{
    StoreInteger(QStringLiteral("\\Position\\Splitters"), QStringLiteral("Browse"), value);
}

int TFontViewerRegistrySettings::GetGroupsSplitterHeight()
{
    return StoredInteger(QStringLiteral("\\Position\\Splitters"), QStringLiteral("Groups"), 122);
}

void TFontViewerRegistrySettings::SetGroupsSplitterHeight(int value)
{
    StoreInteger(QStringLiteral("\\Position\\Splitters"), QStringLiteral("Groups"), value);
}

bool TFontViewerRegistrySettings::GetSmartInstallFonts()
{
    // The four smart font-operation flags sit under \Options and default to false.
    return StoredBoolean(QStringLiteral("\\Options"), QStringLiteral("SmartInstallFonts"), false);
}

void TFontViewerRegistrySettings::SetSmartInstallFonts(bool value)
{
    StoreBoolean(QStringLiteral("\\Options"), QStringLiteral("SmartInstallFonts"), value);
}

bool TFontViewerRegistrySettings::GetSmartUninstallFonts()
{
    return StoredBoolean(QStringLiteral("\\Options"), QStringLiteral("SmartUninstallFonts"), false);
}

void TFontViewerRegistrySettings::SetSmartUninstallFonts(bool value)
{
    StoreBoolean(QStringLiteral("\\Options"), QStringLiteral("SmartUninstallFonts"), value);
}

bool TFontViewerRegistrySettings::GetSmartLoadFonts()
{
    return StoredBoolean(QStringLiteral("\\Options"), QStringLiteral("SmartLoadFonts"), false);
}

void TFontViewerRegistrySettings::SetSmartLoadFonts(bool value)
{
    StoreBoolean(QStringLiteral("\\Options"), QStringLiteral("SmartLoadFonts"), value);
}

bool TFontViewerRegistrySettings::GetSmartUnloadFonts()
{
    return StoredBoolean(QStringLiteral("\\Options"), QStringLiteral("SmartUnloadFonts"), false);
}

void TFontViewerRegistrySettings::SetSmartUnloadFonts(bool value)
{
    StoreBoolean(QStringLiteral("\\Options"), QStringLiteral("SmartUnloadFonts"), value);
}

bool TFontViewerRegistrySettings::GetOnCloseMinimizeToSystemTray()
{
    // The tray and auto-close flags default to false.
    return StoredBoolean(QStringLiteral("\\Options"), QStringLiteral("OnCloseMinimizeToSystemTray"), false);
}

void TFontViewerRegistrySettings::SetOnCloseMinimizeToSystemTray(bool value)
{
    StoreBoolean(QStringLiteral("\\Options"), QStringLiteral("OnCloseMinimizeToSystemTray"), value);
}

bool TFontViewerRegistrySettings::GetAutoCloseAfterSuccessfulFontOperation()
{
    return StoredBoolean(QStringLiteral("\\Options"), QStringLiteral("AutoCloseAfterSuccessfulFontOperation"), false);
}

void TFontViewerRegistrySettings::SetAutoCloseAfterSuccessfulFontOperation(bool value)
{
    StoreBoolean(QStringLiteral("\\Options"), QStringLiteral("AutoCloseAfterSuccessfulFontOperation"), value);
}

int TFontViewerRegistrySettings::GetLastKnownAddSelectedFontsOperation()
{
    // An integer remembered between runs, defaulting to 6.
    return StoredInteger(QStringLiteral("\\Options"), QStringLiteral("LastKnownAddSelectedFontsOperation"), 6);
}

void TFontViewerRegistrySettings::SetLastKnownAddSelectedFontsOperation(int value)
{
    StoreInteger(QStringLiteral("\\Options"), QStringLiteral("LastKnownAddSelectedFontsOperation"), value);
}

QString TFontViewerRegistrySettings::GetBackupFontsFolder()
{
    // The folder values are text under \Options\Folders and default to empty. StoreFirstRunFolders
    // fills the backup and groups folders.
    return StoredText(QStringLiteral("\\Options\\Folders"), QStringLiteral("BackupFontsFolder"), QString());
}

void TFontViewerRegistrySettings::SetBackupFontsFolder(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Folders"), QStringLiteral("BackupFontsFolder"), value);
}

QString TFontViewerRegistrySettings::GetGroupsFolder()
{
    return StoredText(QStringLiteral("\\Options\\Folders"), QStringLiteral("GroupsFolder"), QString());
}

void TFontViewerRegistrySettings::SetGroupsFolder(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Folders"), QStringLiteral("GroupsFolder"), value);
}

QString TFontViewerRegistrySettings::GetMoveAndCopyToFolder()
{
    return StoredText(QStringLiteral("\\Options\\Folders"), QStringLiteral("MoveAndCopyToFolder"), QString());
}

void TFontViewerRegistrySettings::SetMoveAndCopyToFolder(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Folders"), QStringLiteral("MoveAndCopyToFolder"), value);
}

QString TFontViewerRegistrySettings::GetLastKnownAddToGroupFolder()
{
    return StoredText(QStringLiteral("\\Options\\Folders"), QStringLiteral("LastKnownAddToGroupFolder"), QString());
}

void TFontViewerRegistrySettings::SetLastKnownAddToGroupFolder(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Folders"), QStringLiteral("LastKnownAddToGroupFolder"), value);
}

bool TFontViewerRegistrySettings::GetCopyToFontsFolderTrueTypeAndOpenType()
{
    // The three install-copy flags share \Options\InstallFonts and default to false.
    return StoredBoolean(QStringLiteral("\\Options\\InstallFonts"), QStringLiteral("CopyToFontsFolderTrueTypeAndOpenType"), false);
}

void TFontViewerRegistrySettings::SetCopyToFontsFolderTrueTypeAndOpenType(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\InstallFonts"), QStringLiteral("CopyToFontsFolderTrueTypeAndOpenType"), value);
}

bool TFontViewerRegistrySettings::GetCopyToFontsFolderType1()
{
    return StoredBoolean(QStringLiteral("\\Options\\InstallFonts"), QStringLiteral("CopyToFontsFolderType1"), false);
}

void TFontViewerRegistrySettings::SetCopyToFontsFolderType1(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\InstallFonts"), QStringLiteral("CopyToFontsFolderType1"), value);
}

bool TFontViewerRegistrySettings::GetCopyToFontsFolderVectorAndRaster()
{
    return StoredBoolean(QStringLiteral("\\Options\\InstallFonts"), QStringLiteral("CopyToFontsFolderVectorAndRaster"), false);
}

void TFontViewerRegistrySettings::SetCopyToFontsFolderVectorAndRaster(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\InstallFonts"), QStringLiteral("CopyToFontsFolderVectorAndRaster"), value);
}

bool TFontViewerRegistrySettings::GetShowValuesInHexNot()
{
    // The name stands as the value name too. It defaults to false.
    return StoredBoolean(QStringLiteral("\\Options\\General"), QStringLiteral("ShowValuesInHexNot"), false);
}

void TFontViewerRegistrySettings::SetShowValuesInHexNot(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\General"), QStringLiteral("ShowValuesInHexNot"), value);
}

bool TFontViewerRegistrySettings::GetWarnFontOperationDelete()
{
    // The value names under \Options\Warn leave out the Warn prefix that the method names carry.
    // Every warning defaults to true.
    return StoredBoolean(QStringLiteral("\\Options\\Warn"), QStringLiteral("FontOperationDelete"), true);
}

void TFontViewerRegistrySettings::SetWarnFontOperationDelete(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Warn"), QStringLiteral("FontOperationDelete"), value);
}

bool TFontViewerRegistrySettings::GetWarnFontOperationUninstall()
{
    return StoredBoolean(QStringLiteral("\\Options\\Warn"), QStringLiteral("FontOperationUninstall"), true);
}

void TFontViewerRegistrySettings::SetWarnFontOperationUninstall(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Warn"), QStringLiteral("FontOperationUninstall"), value);
}

bool TFontViewerRegistrySettings::GetWarnFontOperationUnloadWhenInstalled()
{
    return StoredBoolean(QStringLiteral("\\Options\\Warn"), QStringLiteral("FontOperationUnloadWhenInstalled"), true);
}

void TFontViewerRegistrySettings::SetWarnFontOperationUnloadWhenInstalled(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Warn"), QStringLiteral("FontOperationUnloadWhenInstalled"), value);
}

bool TFontViewerRegistrySettings::GetWarnFontOperationDeleteGroup()
{
    return StoredBoolean(QStringLiteral("\\Options\\Warn"), QStringLiteral("FontOperationDeleteGroup"), true);
}

void TFontViewerRegistrySettings::SetWarnFontOperationDeleteGroup(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Warn"), QStringLiteral("FontOperationDeleteGroup"), value);
}

bool TFontViewerRegistrySettings::GetWarnCharacterIsCopiedFromUnactiveFont()
{
    return StoredBoolean(QStringLiteral("\\Options\\Warn"), QStringLiteral("CharacterIsCopiedFromUnactiveFont"), true);
}

void TFontViewerRegistrySettings::SetWarnCharacterIsCopiedFromUnactiveFont(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Warn"), QStringLiteral("CharacterIsCopiedFromUnactiveFont"), value);
}

bool TFontViewerRegistrySettings::GetCharacterGridShowCharacterCodePoint()
{
    // CharacterGrid and ZoomPane both use the value names ShowCharacterCodePoint and
    // ShowASCIICharacter, told apart only by subkey.
    return StoredBoolean(QStringLiteral("\\Options\\CharacterGrid"), QStringLiteral("ShowCharacterCodePoint"), true);
}

void TFontViewerRegistrySettings::SetCharacterGridShowCharacterCodePoint(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\CharacterGrid"), QStringLiteral("ShowCharacterCodePoint"), value);
}

bool TFontViewerRegistrySettings::GetCharacterGridShowASCIICharacter()
{
    return StoredBoolean(QStringLiteral("\\Options\\CharacterGrid"), QStringLiteral("ShowASCIICharacter"), true);
}

void TFontViewerRegistrySettings::SetCharacterGridShowASCIICharacter(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\CharacterGrid"), QStringLiteral("ShowASCIICharacter"), value);
}

bool TFontViewerRegistrySettings::GetZoomPaneShowCharacterCodePoint()
{
    return StoredBoolean(QStringLiteral("\\Options\\ZoomPane"), QStringLiteral("ShowCharacterCodePoint"), true);
}

void TFontViewerRegistrySettings::SetZoomPaneShowCharacterCodePoint(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\ZoomPane"), QStringLiteral("ShowCharacterCodePoint"), value);
}

bool TFontViewerRegistrySettings::GetZoomPaneShowASCIICharacter()
{
    return StoredBoolean(QStringLiteral("\\Options\\ZoomPane"), QStringLiteral("ShowASCIICharacter"), true);
}

void TFontViewerRegistrySettings::SetZoomPaneShowASCIICharacter(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\ZoomPane"), QStringLiteral("ShowASCIICharacter"), value);
}

bool TFontViewerRegistrySettings::GetZoomPaneShowCharacterName()
{
    // Only the zoom pane has a character-name flag. It defaults to true.
    return StoredBoolean(QStringLiteral("\\Options\\ZoomPane"), QStringLiteral("ShowCharacterName"), true);
}

void TFontViewerRegistrySettings::SetZoomPaneShowCharacterName(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\ZoomPane"), QStringLiteral("ShowCharacterName"), value);
}

int TFontViewerRegistrySettings::GetCharacterImageDimensionWidth()
{
    // The image width and height default to 400 and 300 and are stored as integers under
    // \Options\Character.
    return StoredInteger(QStringLiteral("\\Options\\Character"), QStringLiteral("ImageDimensionWidth"), 400);
}

void TFontViewerRegistrySettings::SetCharacterImageDimensionWidth(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Character"), QStringLiteral("ImageDimensionWidth"), value);
}

int TFontViewerRegistrySettings::GetCharacterImageDimensionHeight()
{
    return StoredInteger(QStringLiteral("\\Options\\Character"), QStringLiteral("ImageDimensionHeight"), 300);
}

void TFontViewerRegistrySettings::SetCharacterImageDimensionHeight(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Character"), QStringLiteral("ImageDimensionHeight"), value);
}

bool TFontViewerRegistrySettings::GetCharacterCopyAsText()
{
    // The copy-as-text flag defaults to false and the double-click action to 0.
    return StoredBoolean(QStringLiteral("\\Options\\Character"), QStringLiteral("CopyAsText"), false);
}

void TFontViewerRegistrySettings::SetCharacterCopyAsText(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Character"), QStringLiteral("CopyAsText"), value);
}

int TFontViewerRegistrySettings::GetCharacterActionForDoubleClick()
{
    return StoredInteger(QStringLiteral("\\Options\\Character"), QStringLiteral("ActionForDoubleClick"), 0);
}

void TFontViewerRegistrySettings::SetCharacterActionForDoubleClick(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Character"), QStringLiteral("ActionForDoubleClick"), value);
}

bool TFontViewerRegistrySettings::GetFilterFontTypeVector()
{
    // The font-type filters are booleans under \Filter. All default to true except FontTypeTTC,
    // which defaults to false.
    return StoredBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeVector"), true);
}

void TFontViewerRegistrySettings::SetFilterFontTypeVector(bool value)
{
    StoreBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeVector"), value);
}

bool TFontViewerRegistrySettings::GetFilterFontTypeRaster()
{
    return StoredBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeRaster"), true);
}

void TFontViewerRegistrySettings::SetFilterFontTypeRaster(bool value)
{
    StoreBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeRaster"), value);
}

bool TFontViewerRegistrySettings::GetFilterFontTypePS()
{
    return StoredBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypePS"), true);
}

void TFontViewerRegistrySettings::SetFilterFontTypePS(bool value)
{
    StoreBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypePS"), value);
}

bool TFontViewerRegistrySettings::GetFilterFontTypeTT()
{
    return StoredBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeTT"), true);
}

void TFontViewerRegistrySettings::SetFilterFontTypeTT(bool value)
{
    StoreBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeTT"), value);
}

bool TFontViewerRegistrySettings::GetFilterFontTypeTTC()
{
    return StoredBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeTTC"), false);
}

void TFontViewerRegistrySettings::SetFilterFontTypeTTC(bool value)
{
    StoreBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeTTC"), value);
}

bool TFontViewerRegistrySettings::GetFilterFontTypeOTTT()
{
    return StoredBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeOTTT"), true);
}

void TFontViewerRegistrySettings::SetFilterFontTypeOTTT(bool value)
{
    StoreBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeOTTT"), value);
}

bool TFontViewerRegistrySettings::GetFilterFontTypeOTPS()
{
    return StoredBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeOTPS"), true);
}

void TFontViewerRegistrySettings::SetFilterFontTypeOTPS(bool value)
{
    StoreBoolean(QStringLiteral("\\Filter"), QStringLiteral("FontTypeOTPS"), value);
}

int TFontViewerRegistrySettings::GetFilterMatchKindRegular()
{
    // Every MatchKind value is an integer defaulting to 0. Each one pairs with a Filter value
    // below, such as MatchKindWeight with FilterWeight.
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindRegular"), 0);
}

void TFontViewerRegistrySettings::SetFilterMatchKindRegular(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindRegular"), value);
}

int TFontViewerRegistrySettings::GetFilterMatchKindItalic()
{
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindItalic"), 0);
}

void TFontViewerRegistrySettings::SetFilterMatchKindItalic(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindItalic"), value);
}

int TFontViewerRegistrySettings::GetFilterMatchKindSymbol()
{
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindSymbol"), 0);
}

void TFontViewerRegistrySettings::SetFilterMatchKindSymbol(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindSymbol"), value);
}

int TFontViewerRegistrySettings::GetFilterMatchKindWeight()
{
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindWeight"), 0);
}

void TFontViewerRegistrySettings::SetFilterMatchKindWeight(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindWeight"), value);
}

int TFontViewerRegistrySettings::GetFilterMatchKindWidth()
{
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindWidth"), 0);
}

void TFontViewerRegistrySettings::SetFilterMatchKindWidth(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindWidth"), value);
}

int TFontViewerRegistrySettings::GetFilterMatchKindNumberOfGlyphs()
{
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindNumberOfGlyphs"), 0);
}

void TFontViewerRegistrySettings::SetFilterMatchKindNumberOfGlyphs(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindNumberOfGlyphs"), value);
}

int TFontViewerRegistrySettings::GetFilterMatchKindNumberOfCharacters()
{
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindNumberOfCharacters"), 0);
}

void TFontViewerRegistrySettings::SetFilterMatchKindNumberOfCharacters(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindNumberOfCharacters"), value);
}

int TFontViewerRegistrySettings::GetFilterMatchKindUpem()
{
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindUpem"), 0);
}

void TFontViewerRegistrySettings::SetFilterMatchKindUpem(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("MatchKindUpem"), value);
}

int TFontViewerRegistrySettings::GetFilterWeight()
{
    // The weight filter value defaults to 400 and the width filter value to 5.
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("FilterWeight"), 400);
}

void TFontViewerRegistrySettings::SetFilterWeight(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("FilterWeight"), value);
}

int TFontViewerRegistrySettings::GetFilterWidth()
{
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("FilterWidth"), 5);
}

void TFontViewerRegistrySettings::SetFilterWidth(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("FilterWidth"), value);
}

int TFontViewerRegistrySettings::GetFilterNumberOfGlyphs()
{
    // The glyph and character count filters both default to 150, and the upem filter to 2048.
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("FilterNumberOfGlyphs"), 150);
}

void TFontViewerRegistrySettings::SetFilterNumberOfGlyphs(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("FilterNumberOfGlyphs"), value);
}

int TFontViewerRegistrySettings::GetFilterNumberOfCharacters()
{
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("FilterNumberOfCharacters"), 150);
}

void TFontViewerRegistrySettings::SetFilterNumberOfCharacters(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("FilterNumberOfCharacters"), value);
}

int TFontViewerRegistrySettings::GetFilterUpem()
{
    return StoredInteger(QStringLiteral("\\Filter"), QStringLiteral("FilterUpem"), 2048);
}

void TFontViewerRegistrySettings::SetFilterUpem(int value)
{
    StoreInteger(QStringLiteral("\\Filter"), QStringLiteral("FilterUpem"), value);
}

QString TFontViewerRegistrySettings::GetFilterFontName()
{
    // The value name here keeps the Filter prefix (FilterFontName).
    return StoredText(QStringLiteral("\\Filter"), QStringLiteral("FilterFontName"), QString());
}

void TFontViewerRegistrySettings::SetFilterFontName(const QString& value)
{
    StoreText(QStringLiteral("\\Filter"), QStringLiteral("FilterFontName"), value);
}

QString TFontViewerRegistrySettings::GetFilterFontStyle()
{
    // The value name is FontStyle, without the Filter prefix that FilterFontName has.
    return StoredText(QStringLiteral("\\Filter"), QStringLiteral("FontStyle"), QString());
}

void TFontViewerRegistrySettings::SetFilterFontStyle(const QString& value)
{
    StoreText(QStringLiteral("\\Filter"), QStringLiteral("FontStyle"), value);
}

QString TFontViewerRegistrySettings::GetFilterOtherNamingFields()
{
    return StoredText(QStringLiteral("\\Filter"), QStringLiteral("OtherNamingFields"), QString());
}

void TFontViewerRegistrySettings::SetFilterOtherNamingFields(const QString& value)
{
    StoreText(QStringLiteral("\\Filter"), QStringLiteral("OtherNamingFields"), value);
}

QString TFontViewerRegistrySettings::GetExportTextCustomText()
{
    // The default holds a literal CR LF, so the default template spans two lines.
    return StoredText(QStringLiteral("\\Options\\Export\\Text"), QStringLiteral("CustomText"), QStringLiteral("{Font_Name} {Font_Type_Short}\r\n{Font_File_Names}"));
}

void TFontViewerRegistrySettings::SetExportTextCustomText(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Export\\Text"), QStringLiteral("CustomText"), value);
}

int TFontViewerRegistrySettings::GetExportTextFontSize()
{
    // The export font size defaults to 12 and the filename to empty.
    return StoredInteger(QStringLiteral("\\Options\\Export\\Text"), QStringLiteral("FontSize"), 12);
}

void TFontViewerRegistrySettings::SetExportTextFontSize(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Export\\Text"), QStringLiteral("FontSize"), value);
}

QString TFontViewerRegistrySettings::GetExportTextFilename()
{
    return StoredText(QStringLiteral("\\Options\\Export\\Text"), QStringLiteral("Filename"), QString());
}

void TFontViewerRegistrySettings::SetExportTextFilename(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Export\\Text"), QStringLiteral("Filename"), value);
}

int TFontViewerRegistrySettings::GetExportWebPageMaxNoFonts()
{
    // Web export settings share \Options\Export\Web. The maximum number of fonts per page defaults
    // to 10.
    return StoredInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PageMaxNoFonts"), 10);
}

void TFontViewerRegistrySettings::SetExportWebPageMaxNoFonts(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PageMaxNoFonts"), value);
}

QString TFontViewerRegistrySettings::GetExportWebFolderInput()
{
    return StoredText(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("FolderInput"), QString());
}

void TFontViewerRegistrySettings::SetExportWebFolderInput(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("FolderInput"), value);
}

QString TFontViewerRegistrySettings::GetExportWebFolderOutput()
{
    return StoredText(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("FolderOutput"), QString());
}

void TFontViewerRegistrySettings::SetExportWebFolderOutput(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("FolderOutput"), value);
}

bool TFontViewerRegistrySettings::GetExportWebOverwriteFiles()
{
    // Both web export flags default to true.
    return StoredBoolean(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("OverwriteFiles"), true);
}

void TFontViewerRegistrySettings::SetExportWebOverwriteFiles(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("OverwriteFiles"), value);
}

bool TFontViewerRegistrySettings::GetExportWebOpenMainPage()
{
    return StoredBoolean(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("OpenMainPage"), true);
}

void TFontViewerRegistrySettings::SetExportWebOpenMainPage(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("OpenMainPage"), value);
}

int TFontViewerRegistrySettings::GetExportWebPreviewImageDimensionWidth()
{
    // The preview image defaults to 740 by 80.
    return StoredInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageDimensionWidth"), 740);
}

void TFontViewerRegistrySettings::SetExportWebPreviewImageDimensionWidth(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageDimensionWidth"), value);
}

int TFontViewerRegistrySettings::GetExportWebPreviewImageDimensionHeight()
{
    return StoredInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageDimensionHeight"), 80);
}

void TFontViewerRegistrySettings::SetExportWebPreviewImageDimensionHeight(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageDimensionHeight"), value);
}

QString TFontViewerRegistrySettings::GetExportWebPreviewImageText()
{
    // The preview text defaults to the same placeholder token that ends the print dialog's
    // sample-line list.
    return StoredText(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageText"), QStringLiteral("{Font_Name}"));
}

void TFontViewerRegistrySettings::SetExportWebPreviewImageText(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageText"), value);
}

int TFontViewerRegistrySettings::GetExportWebPreviewImageFontSize()
{
    // The font size defaults to 36, the left margin to 0 and the transparency flag to true.
    return StoredInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageFontSize"), 36);
}

void TFontViewerRegistrySettings::SetExportWebPreviewImageFontSize(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageFontSize"), value);
}

int TFontViewerRegistrySettings::GetExportWebPreviewImageLeftMargin()
{
    return StoredInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageLeftMargin"), 0);
}

void TFontViewerRegistrySettings::SetExportWebPreviewImageLeftMargin(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageLeftMargin"), value);
}

bool TFontViewerRegistrySettings::GetExportWebPreviewImageTransparent()
{
    return StoredBoolean(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageTransparent"), true);
}

void TFontViewerRegistrySettings::SetExportWebPreviewImageTransparent(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageTransparent"), value);
}

int TFontViewerRegistrySettings::GetExportWebPreviewImageForeground()
{
    // Both colours are stored as plain integers, with defaults 0 and 16777215.
    return StoredInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageForeground"), 0);
}

void TFontViewerRegistrySettings::SetExportWebPreviewImageForeground(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageForeground"), value);
}

int TFontViewerRegistrySettings::GetExportWebPreviewImageBackground()
{
    return StoredInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageBackground"), 16777215);
}

void TFontViewerRegistrySettings::SetExportWebPreviewImageBackground(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Export\\Web"), QStringLiteral("PreviewImageBackground"), value);
}

int TFontViewerRegistrySettings::GetPrintOptions()
{
    // Print settings live under \Options\Print. PrintOptions is an integer defaulting to 0.
    return StoredInteger(QStringLiteral("\\Options\\Print"), QStringLiteral("PrintOptions"), 0);
}

void TFontViewerRegistrySettings::SetPrintOptions(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Print"), QStringLiteral("PrintOptions"), value);
}

int TFontViewerRegistrySettings::GetPrintMaxNumberOfPagesPerPrintJob()
{
    // An integer defaulting to 2, so it is held while a TKeepInMemory scope for this object is
    // active.
    return StoredInteger(QStringLiteral("\\Options\\Print"), QStringLiteral("MaxNumberOfPagesPerPrintJob"), 2);
}

void TFontViewerRegistrySettings::SetPrintMaxNumberOfPagesPerPrintJob(int value)
{
    StoreInteger(QStringLiteral("\\Options\\Print"), QStringLiteral("MaxNumberOfPagesPerPrintJob"), value);
}

double TFontViewerRegistrySettings::GetPrintMarginTop()
{
    // The margins are floats under \Options\Print\Metrics, all defaulting to 20.0. They go through
    // StoredFloat and StoreFloat, so they are never held in memory.
    return StoredFloat(QStringLiteral("\\Options\\Print\\Metrics"), QStringLiteral("Top"), 20.0);
}

void TFontViewerRegistrySettings::SetPrintMarginTop(double value)
{
    StoreFloat(QStringLiteral("\\Options\\Print\\Metrics"), QStringLiteral("Top"), value);
}

double TFontViewerRegistrySettings::GetPrintMarginBottom()
{
    return StoredFloat(QStringLiteral("\\Options\\Print\\Metrics"), QStringLiteral("Bottom"), 20.0);
}

void TFontViewerRegistrySettings::SetPrintMarginBottom(double value)
{
    StoreFloat(QStringLiteral("\\Options\\Print\\Metrics"), QStringLiteral("Bottom"), value);
}

double TFontViewerRegistrySettings::GetPrintMarginLeft()
{
    return StoredFloat(QStringLiteral("\\Options\\Print\\Metrics"), QStringLiteral("Left"), 20.0);
}

void TFontViewerRegistrySettings::SetPrintMarginLeft(double value)
{
    StoreFloat(QStringLiteral("\\Options\\Print\\Metrics"), QStringLiteral("Left"), value);
}

double TFontViewerRegistrySettings::GetPrintMarginRight()
{
    return StoredFloat(QStringLiteral("\\Options\\Print\\Metrics"), QStringLiteral("Right"), 20.0);
}

void TFontViewerRegistrySettings::SetPrintMarginRight(double value)
{
    StoreFloat(QStringLiteral("\\Options\\Print\\Metrics"), QStringLiteral("Right"), value);
}

QString TFontViewerRegistrySettings::GetPrintHeaderLeft()
{
    // The Headers and Footers subkeys both use the value names Left, Right and Line. The header
    // defaults {Title} and {Date_Time} are also presets in the Print Options dialog.
    return StoredText(QStringLiteral("\\Options\\Print\\Headers"), QStringLiteral("Left"), QStringLiteral("{Title}"));
}

void TFontViewerRegistrySettings::SetPrintHeaderLeft(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Print\\Headers"), QStringLiteral("Left"), value);
}

QString TFontViewerRegistrySettings::GetPrintHeaderRight()
{
    return StoredText(QStringLiteral("\\Options\\Print\\Headers"), QStringLiteral("Right"), QStringLiteral("{Date_Time}"));
}

void TFontViewerRegistrySettings::SetPrintHeaderRight(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Print\\Headers"), QStringLiteral("Right"), value);
}

bool TFontViewerRegistrySettings::GetPrintHeaderLine()
{
    // The header separator line is a boolean defaulting to true.
    return StoredBoolean(QStringLiteral("\\Options\\Print\\Headers"), QStringLiteral("Line"), true);
}

void TFontViewerRegistrySettings::SetPrintHeaderLine(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Print\\Headers"), QStringLiteral("Line"), value);
}

QString TFontViewerRegistrySettings::GetPrintFooterLeft()
{
    // Falls back to kDefaultFooterLeft only when no value is stored; a stored empty string comes
    // back empty.
    return StoredText(QStringLiteral("\\Options\\Print\\Footers"), QStringLiteral("Left"), kDefaultFooterLeft);
}

void TFontViewerRegistrySettings::SetPrintFooterLeft(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Print\\Footers"), QStringLiteral("Left"), value);
}

QString TFontViewerRegistrySettings::GetPrintFooterRight()
{
    // The default equals the last preset in the dialog's header and footer combos.
    return StoredText(QStringLiteral("\\Options\\Print\\Footers"), QStringLiteral("Right"), QStringLiteral("Page {Page_Number} of {Number_Of_Pages}"));
}

void TFontViewerRegistrySettings::SetPrintFooterRight(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Print\\Footers"), QStringLiteral("Right"), value);
}

bool TFontViewerRegistrySettings::GetPrintFooterLine()
{
    // The footer separator line is a boolean defaulting to true.
    return StoredBoolean(QStringLiteral("\\Options\\Print\\Footers"), QStringLiteral("Line"), true);
}

void TFontViewerRegistrySettings::SetPrintFooterLine(bool value)
{
    StoreBoolean(QStringLiteral("\\Options\\Print\\Footers"), QStringLiteral("Line"), value);
}

QString TFontViewerRegistrySettings::GetPrintTextLine1()
{
    // The Line1 default matches the first preset of the dialog's sample-line combos.
    return StoredText(QStringLiteral("\\Options\\Print\\Texts"), QStringLiteral("Line1"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
}

void TFontViewerRegistrySettings::SetPrintTextLine1(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Print\\Texts"), QStringLiteral("Line1"), value);
}

QString TFontViewerRegistrySettings::GetPrintTextLine2()
{
    // The Line2 default joins two of the dialog's sample-line presets with a space.
    return StoredText(QStringLiteral("\\Options\\Print\\Texts"), QStringLiteral("Line2"), QStringLiteral("Pack my box with five dozen liquor jugs. How razorback-jumping frogs can level six piqued gymnasts!"));
}

void TFontViewerRegistrySettings::SetPrintTextLine2(const QString& value)
{
    StoreText(QStringLiteral("\\Options\\Print\\Texts"), QStringLiteral("Line2"), value);
}

QString TFontViewerRegistrySettings::GetPrintTextParagraph()
{
    // The paragraph default is plain text and is written immediately like any other text value.
    return StoredText(QStringLiteral("\\Options\\Print\\Texts"), QStringLiteral("Paragraph"), QStringLiteral("This text is printed in different font sizes. It should not be too long because text at the end of the page will not be printed."));
}

void TFontViewerRegistrySettings::SetPrintTextParagraph(const QString& value)
{
    // The last text setter; like the other texts it goes straight to the registry, even inside a
    // keep-in-memory scope.
    StoreText(QStringLiteral("\\Options\\Print\\Texts"), QStringLiteral("Paragraph"), value);
}

} // namespace settings
