#pragma once

// What a report prints and how its pages look: the stored print options, and the character
// grid's label options that the character-set report follows.

#include <QString>

namespace settings {
class TFontViewerRegistrySettings;
}

namespace printing {

enum class TReportKind : int {
    FontInformation = 0,
    CharacterSet = 1,
    FontListing = 2,
    CompactFontListing = 3,
};

struct TReportMargins {
    double Top = 20.0;  // millimetres
    double Bottom = 20.0;
    double Left = 20.0;
    double Right = 20.0;
};

struct TReportSettings {
    TReportKind Kind = TReportKind::FontInformation;
    int PagesPerJob = 2;
    TReportMargins Margins;
    QString HeaderLeft = QStringLiteral("{Title}");
    QString HeaderRight = QStringLiteral("{Date_Time}");
    bool HeaderLine = true;
    QString FooterLeft;
    QString FooterRight = QStringLiteral("Page {Page_Number} of {Number_Of_Pages}");
    bool FooterLine = true;
    QString Line1 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QString Line2 = QStringLiteral(
        "Pack my box with five dozen liquor jugs. How razorback-jumping frogs can level six piqued gymnasts!");
    QString Paragraph = QStringLiteral("This text is printed in different font sizes. It should not be too long "
                                       "because text at the end of the page will not be printed.");
    // The character grid's options, read with the print options.
    bool ShowCharacterCodePoint = true;
    bool ShowASCIICharacter = true;
    bool HexLabels = false;
};

// A stored kind outside 0..3 reads as the font information.
TReportKind ReportKindOf(int stored);

// The stored options (reading a missing value stores its default).
TReportSettings LoadReportSettings(settings::TFontViewerRegistrySettings& store);
// Writes what the Print Options dialog edits: pages per job, kind, margins, headers,
// footers and the three texts. The grid's label options are not the report's to change.
void StoreReportSettings(const TReportSettings& report, settings::TFontViewerRegistrySettings& store);

// "Start a new print job after" as typed: a whole number above 0, else 2.
int PagesPerJobOfText(const QString& text);
// A margin as typed, with "." as the decimal separator; anything else gives 20.0.
double MarginOfText(const QString& text);

} // namespace printing
