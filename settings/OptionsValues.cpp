/*
 * Moves option values between the settings store and the plain TOptionsValues struct that the
 * dialog edits. ReadOptionsValues copies the getters into a struct, turning stored folders into
 * field text and image sizes into decimal strings. WriteOptionsValues works the other way, parsing
 * the sizes with fallbacks and adding the trailing separator to folders. Some setters are grouped
 * inside TKeepInMemory scopes. Because a failing setter throws part way through, the order of the
 * calls decides which values are already written.
 */
#include "settings/OptionsValues.h"

#include "settings/ApplicationRegistrySettings.h"

namespace settings {

// Strips every trailing '/' but stops at one character, so the root survives. For example "/a/b//"
// gives "/a/b", "/" stays "/" and "" stays "".
QString FolderFieldText(const QString& storedFolder)
{
    QString folder = storedFolder;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// Inverse of FolderFieldText. For example " /a/b " gives "/a/b/", "/a/" is unchanged, and a field
// of blanks trims to "" and stays empty.
QString StoredFolder(const QString& fieldText)
{
    const QString folder = fieldText.trimmed();
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// QString::toInt accepts surrounding digits only, with a sign. So " 640 " gives 640 and "-5" gives
// -5, while "12px" or "" gives fallback.
int DimensionFromText(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Starts from the struct's defaults and overwrites the fields below from the matching getters; the
// struct is returned by value.
TOptionsValues ReadOptionsValues(TFontViewerRegistrySettings& settings)
{
    TOptionsValues v;
    v.GroupsFolder = FolderFieldText(settings.GetGroupsFolder());
    v.BackupFontsFolder = FolderFieldText(settings.GetBackupFontsFolder());
    v.ShowValuesInHexNot = settings.GetShowValuesInHexNot();
    v.ToolbarsUseSmallIcons = settings.GetToolbarsUseSmallIcons();
    v.OnCloseMinimizeToSystemTray = settings.GetOnCloseMinimizeToSystemTray();
    v.OnStartupShowWelcome = settings.GetOnStartupShowWelcome();

    v.CopyToFontsFolderTrueTypeAndOpenType = settings.GetCopyToFontsFolderTrueTypeAndOpenType();
    v.CopyToFontsFolderType1 = settings.GetCopyToFontsFolderType1();
    v.CopyToFontsFolderVectorAndRaster = settings.GetCopyToFontsFolderVectorAndRaster();
    v.SmartInstallFonts = settings.GetSmartInstallFonts();
    v.SmartLoadFonts = settings.GetSmartLoadFonts();
    v.SmartUninstallFonts = settings.GetSmartUninstallFonts();
    v.SmartUnloadFonts = settings.GetSmartUnloadFonts();
    v.RestoreOnStartup = settings.GetRestoreOnStartup();
    v.AutoCloseAfterSuccessfulFontOperation = settings.GetAutoCloseAfterSuccessfulFontOperation();

    v.GridShowCharacterCodePoint = settings.GetCharacterGridShowCharacterCodePoint();
    v.GridShowASCIICharacter = settings.GetCharacterGridShowASCIICharacter();
    v.ZoomShowCharacterCodePoint = settings.GetZoomPaneShowCharacterCodePoint();
    v.ZoomShowASCIICharacter = settings.GetZoomPaneShowASCIICharacter();
    v.ZoomShowCharacterName = settings.GetZoomPaneShowCharacterName();
    // The sizes are held as text so the dialog fields show exactly what was typed;
    // DimensionFromText turns them back into numbers on write.
    v.ImageWidth = QString::number(settings.GetCharacterImageDimensionWidth());
    v.ImageHeight = QString::number(settings.GetCharacterImageDimensionHeight());
    v.CopyAsText = settings.GetCharacterCopyAsText();
    v.ActionForDoubleClick = settings.GetCharacterActionForDoubleClick();

    v.WarnFontOperationDelete = settings.GetWarnFontOperationDelete();
    v.WarnFontOperationUninstall = settings.GetWarnFontOperationUninstall();
    v.WarnFontOperationUnloadWhenInstalled = settings.GetWarnFontOperationUnloadWhenInstalled();
    v.WarnFontOperationDeleteGroup = settings.GetWarnFontOperationDeleteGroup();
    v.WarnCharacterIsCopiedFromUnactiveFont = settings.GetWarnCharacterIsCopiedFromUnactiveFont();
    v.UpdateReminder = settings.GetOnStartupShowUpdateReminder();
    return v;
}

void WriteOptionsValues(TFontViewerRegistrySettings& settings, const TOptionsValues& v)
{
    using TKeepInMemory = TFontViewerRegistrySettings::TKeepInMemory;
    settings.SetAutoCloseAfterSuccessfulFontOperation(v.AutoCloseAfterSuccessfulFontOperation);
    settings.SetCharacterCopyAsText(v.CopyAsText);
    // A field holding no number stores the default instead, for example "" becomes 400 wide and
    // "x" becomes 300 high.
    settings.SetCharacterImageDimensionWidth(DimensionFromText(v.ImageWidth, kDefaultImageWidth));
    settings.SetCharacterImageDimensionHeight(DimensionFromText(v.ImageHeight, kDefaultImageHeight));
    settings.SetOnCloseMinimizeToSystemTray(v.OnCloseMinimizeToSystemTray);
    {
        // TKeepInMemory is held for the length of the block, so its constructor runs before these
        // setters and its destructor runs after them, even when one of them throws.
        const TKeepInMemory memory(settings);
        settings.SetCharacterGridShowCharacterCodePoint(v.GridShowCharacterCodePoint);
        settings.SetCharacterGridShowASCIICharacter(v.GridShowASCIICharacter);
        settings.SetCharacterActionForDoubleClick(v.ActionForDoubleClick);
        settings.SetZoomPaneShowCharacterCodePoint(v.ZoomShowCharacterCodePoint);
        settings.SetZoomPaneShowASCIICharacter(v.ZoomShowASCIICharacter);
        settings.SetZoomPaneShowCharacterName(v.ZoomShowCharacterName);
    }
    settings.SetWarnFontOperationDelete(v.WarnFontOperationDelete);
    settings.SetWarnFontOperationUninstall(v.WarnFontOperationUninstall);
    settings.SetWarnFontOperationUnloadWhenInstalled(v.WarnFontOperationUnloadWhenInstalled);
    settings.SetWarnFontOperationDeleteGroup(v.WarnFontOperationDeleteGroup);
    settings.SetWarnCharacterIsCopiedFromUnactiveFont(v.WarnCharacterIsCopiedFromUnactiveFont);
    settings.SetOnStartupShowUpdateReminder(v.UpdateReminder);
    {
        const TKeepInMemory memory(settings);
        settings.SetSmartInstallFonts(v.SmartInstallFonts);
        settings.SetSmartLoadFonts(v.SmartLoadFonts);
        settings.SetSmartUninstallFonts(v.SmartUninstallFonts);
        settings.SetSmartUnloadFonts(v.SmartUnloadFonts);
    }
    settings.SetRestoreOnStartup(v.RestoreOnStartup);
    settings.SetToolbarsUseSmallIcons(v.ToolbarsUseSmallIcons);
    settings.SetOnStartupShowWelcome(v.OnStartupShowWelcome);
    {
        const TKeepInMemory memory(settings);
        settings.SetShowValuesInHexNot(v.ShowValuesInHexNot);
        settings.SetCopyToFontsFolderTrueTypeAndOpenType(v.CopyToFontsFolderTrueTypeAndOpenType);
        settings.SetCopyToFontsFolderType1(v.CopyToFontsFolderType1);
        settings.SetCopyToFontsFolderVectorAndRaster(v.CopyToFontsFolderVectorAndRaster);
    }
    // The folders are written last, in stored form with the separator added again.
    settings.SetBackupFontsFolder(StoredFolder(v.BackupFontsFolder));
    settings.SetGroupsFolder(StoredFolder(v.GroupsFolder));
}

} // namespace settings
