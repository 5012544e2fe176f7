#pragma once

// What the font filter hides: the font types shown and the attribute criteria. The criteria
// of the run live in memory (read under "\Filter" at start-up, written back at shutdown);
// only the Filter dialog changes them.

#include <QString>

namespace settings {

class TFontViewerRegistrySettings;

// How a numeric criterion compares the font's value with its own.
enum class TMatchKind : int {
    DontCare = 0,
    EqualTo = 1,
    GreaterThan = 2,  // the font's value is greater
    LessThan = 3,     // the font's value is less
};

// How a yes/no criterion applies.
enum class TYesNoMatch : int {
    DontCare = 0,
    Yes = 1,  // only fonts that have the property
    No = 2,   // only fonts that do not
};

struct TFilterCriteria {
    bool FontTypeVector = true;
    bool FontTypeRaster = true;
    bool FontTypePS = true;  // Type 1 is shown on every system this program runs on
    bool FontTypeTT = true;
    bool FontTypeTTC = false;
    bool FontTypeOTTT = true;
    bool FontTypeOTPS = true;

    QString FontName;           // the display name must contain it
    QString FontStyle;          // the display name must contain it too
    QString OtherNamingFields;  // one of the ten naming strings must contain it

    TYesNoMatch Italic = TYesNoMatch::DontCare;
    TMatchKind MatchKindWeight = TMatchKind::DontCare;
    int Weight = 400;
    // From here on only fonts of the TrueType family are tested.
    TYesNoMatch Regular = TYesNoMatch::DontCare;
    TYesNoMatch Symbol = TYesNoMatch::DontCare;
    TMatchKind MatchKindNumberOfGlyphs = TMatchKind::DontCare;
    int NumberOfGlyphs = 150;
    TMatchKind MatchKindNumberOfCharacters = TMatchKind::DontCare;
    int NumberOfCharacters = 150;
    TMatchKind MatchKindWidth = TMatchKind::DontCare;
    int Width = 5;
    TMatchKind MatchKindUpem = TMatchKind::DontCare;
    int Upem = 2048;

    bool operator==(const TFilterCriteria&) const = default;
};

// A stored match kind; a value outside the known ones (a hand-edited or damaged setting) is
// "Don't care", so that it never hides fonts the user cannot see a reason for.
TMatchKind MatchKindFromInt(int value);
TYesNoMatch YesNoMatchFromInt(int value);

// Whether the font's value passes a numeric criterion.
bool MatchesNumber(TMatchKind kind, long long fontValue, long long criterionValue);
// Whether a font that has (or lacks) the property passes a yes/no criterion.
bool MatchesYesNo(TYesNoMatch match, bool fontHasIt);

// Reads the criteria from "\Filter" (missing values are stored with their defaults).
TFilterCriteria LoadFilterCriteria(TFontViewerRegistrySettings& settings);
void SaveFilterCriteria(TFontViewerRegistrySettings& settings, const TFilterCriteria& criteria);

// The criteria of this run (main thread only).
TFilterCriteria& CurrentFilterCriteria();

} // namespace settings
