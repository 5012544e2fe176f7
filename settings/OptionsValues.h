#pragma once

// The application options that the options dialog edits, as plain values: read from the
// settings when the dialog opens and written back when it is confirmed. Options that the
// program caches are changed in memory only (written when the main window goes); the others
// are stored at once.

#include <QString>

namespace settings {

class TFontViewerRegistrySettings;

inline constexpr int kDefaultImageWidth = 400;
inline constexpr int kDefaultImageHeight = 300;

struct TOptionsValues {
    // General; folders as the fields show them, without the trailing separator.
    QString GroupsFolder;
    QString BackupFontsFolder;
    bool ShowValuesInHexNot = false;
    bool ToolbarsUseSmallIcons = false;
    bool OnCloseMinimizeToSystemTray = false;
    bool OnStartupShowWelcome = true;

    // Fonts
    bool CopyToFontsFolderTrueTypeAndOpenType = false;
    bool CopyToFontsFolderType1 = false;
    bool CopyToFontsFolderVectorAndRaster = false;
    bool SmartInstallFonts = false;
    bool SmartLoadFonts = false;
    bool SmartUninstallFonts = false;
    bool SmartUnloadFonts = false;
    bool RestoreOnStartup = false;
    bool AutoCloseAfterSuccessfulFontOperation = false;

    // Characters; the image sizes as typed.
    bool GridShowCharacterCodePoint = true;
    bool GridShowASCIICharacter = true;
    bool ZoomShowCharacterCodePoint = true;
    bool ZoomShowASCIICharacter = true;
    bool ZoomShowCharacterName = true;
    QString ImageWidth;
    QString ImageHeight;
    bool CopyAsText = false;
    int ActionForDoubleClick = 0; // 0 add to sample, 1 send as RTF, 2 send as plain text

    // Warnings
    bool WarnFontOperationDelete = true;
    bool WarnFontOperationUninstall = true;
    bool WarnFontOperationUnloadWhenInstalled = true;
    bool WarnFontOperationDeleteGroup = true;
    bool WarnCharacterIsCopiedFromUnactiveFont = true;
    int UpdateReminder = 2; // 0 never, 1 yearly, 2 twice a year, 3 monthly

    bool operator==(const TOptionsValues&) const = default;
};

// Raises ERegistrySettings when the settings cannot be read.
TOptionsValues ReadOptionsValues(TFontViewerRegistrySettings& settings);

// In the order the program has always written them; raises ERegistrySettings when a value
// cannot be written (those before it are written).
void WriteOptionsValues(TFontViewerRegistrySettings& settings, const TOptionsValues& values);

// A folder as its field shows it: without the trailing separator (the root stays "/").
QString FolderFieldText(const QString& storedFolder);
// A folder field as it is stored: trimmed, with the trailing separator; an empty field
// stays empty rather than becoming the root folder.
QString StoredFolder(const QString& fieldText);

// The number a size field holds, or fallback when it holds no number.
int DimensionFromText(const QString& text, int fallback);

} // namespace settings
