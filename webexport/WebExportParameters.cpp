/*
 * Loads and stores the web export parameters in the application settings and supplies defaults for
 * the two folders. Loading replaces empty folder settings with defaults and takes the other values
 * as stored. Storing writes every field back as given. Colours are converted between QRgb and the
 * settings' 0x00BBGGRR integer by ColourOfSetting and SettingOfColour.
 */
#include "WebExportParameters.h"

#include "platform/Places.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QStandardPaths>

namespace webexport {

QString DefaultTemplateFolder()
{
    return platform::places::ProgramFolder(QStringLiteral("template")) + QStringLiteral("/template");
}

QString DefaultOutputFolder()
{
    // Qt returns an empty string when the documents location is unknown, so the program's folder
    // is used instead.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = platform::places::ProgramFolder(QStringLiteral("template"));
    return documents + QStringLiteral("/Font Export");
}

QRgb ColourOfSetting(int value)
{
    const auto bgr = static_cast<unsigned>(value);
    // The low byte is red: for example 0x000000FF becomes qRgb(255, 0, 0) and 0x00FF0000 becomes
    // qRgb(0, 0, 255).
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

int SettingOfColour(QRgb colour)
{
    // The reverse packing: red in the low byte and blue in the third; alpha is dropped, so
    // qRgb(255, 0, 0) gives 0x000000FF.
    return static_cast<int>(static_cast<unsigned>(qRed(colour)) | (static_cast<unsigned>(qGreen(colour)) << 8)
                            | (static_cast<unsigned>(qBlue(colour)) << 16));
}

TWebExportParameters LoadWebExportParameters()
{
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    TWebExportParameters p;
    p.TemplateFolder = settings.GetExportWebFolderInput();
    // An empty folder setting means no folder chosen yet, so the default is used; other values are
    // taken as stored, without range checks.
    if (p.TemplateFolder.isEmpty())
        p.TemplateFolder = DefaultTemplateFolder();
    p.OutputFolder = settings.GetExportWebFolderOutput();
    if (p.OutputFolder.isEmpty())
        p.OutputFolder = DefaultOutputFolder();
    p.PageMaxNoFonts = settings.GetExportWebPageMaxNoFonts();
    p.OverwriteFiles = settings.GetExportWebOverwriteFiles();
    p.OpenMainPage = settings.GetExportWebOpenMainPage();
    p.ImageWidth = settings.GetExportWebPreviewImageDimensionWidth();
    p.ImageHeight = settings.GetExportWebPreviewImageDimensionHeight();
    p.ImageText = settings.GetExportWebPreviewImageText();
    p.ImageFontSize = settings.GetExportWebPreviewImageFontSize();
    p.ImageLeftMargin = settings.GetExportWebPreviewImageLeftMargin();
    p.ImageTransparent = settings.GetExportWebPreviewImageTransparent();
    p.ImageForeground = ColourOfSetting(settings.GetExportWebPreviewImageForeground());
    p.ImageBackground = ColourOfSetting(settings.GetExportWebPreviewImageBackground());
    return p;
}

void StoreWebExportParameters(const TWebExportParameters& p)
{
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    // Writes every field as given; empty folders are stored empty and become the defaults again on
    // the next load.
    settings.SetExportWebFolderInput(p.TemplateFolder);
    settings.SetExportWebFolderOutput(p.OutputFolder);
    settings.SetExportWebPageMaxNoFonts(p.PageMaxNoFonts);
    settings.SetExportWebOverwriteFiles(p.OverwriteFiles);
    settings.SetExportWebOpenMainPage(p.OpenMainPage);
    settings.SetExportWebPreviewImageDimensionWidth(p.ImageWidth);
    settings.SetExportWebPreviewImageDimensionHeight(p.ImageHeight);
    settings.SetExportWebPreviewImageText(p.ImageText);
    settings.SetExportWebPreviewImageFontSize(p.ImageFontSize);
    settings.SetExportWebPreviewImageLeftMargin(p.ImageLeftMargin);
    settings.SetExportWebPreviewImageTransparent(p.ImageTransparent);
    settings.SetExportWebPreviewImageForeground(SettingOfColour(p.ImageForeground));
    settings.SetExportWebPreviewImageBackground(SettingOfColour(p.ImageBackground));
}

} // namespace webexport
