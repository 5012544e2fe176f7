#pragma once

// What a web export is asked to do, and where it is kept in the settings
// ("\Options\Export\Web").

#include <QRgb>
#include <QString>

namespace webexport {

struct TWebExportParameters {
    QString TemplateFolder;
    QString OutputFolder;
    int PageMaxNoFonts = 10;  // 0 or less: every font of a group on one page
    bool OverwriteFiles = true;
    bool OpenMainPage = true;
    int ImageWidth = 740;
    int ImageHeight = 80;
    QString ImageText = QStringLiteral("{Font_Name}");
    int ImageFontSize = 36;
    int ImageLeftMargin = 0;
    bool ImageTransparent = true;
    QRgb ImageForeground = qRgb(0, 0, 0);
    QRgb ImageBackground = qRgb(255, 255, 255);
};

// The program's folder followed by "template".
QString DefaultTemplateFolder();
// The documents folder (the program's folder when it is unknown) followed by "Font Export".
QString DefaultOutputFolder();

// From the settings; empty folders become the defaults.
TWebExportParameters LoadWebExportParameters();
void StoreWebExportParameters(const TWebExportParameters& parameters);

// The settings keep colours as 0x00BBGGRR.
QRgb ColourOfSetting(int value);
int SettingOfColour(QRgb colour);

} // namespace webexport
