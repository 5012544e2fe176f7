/*
 * Turns a face's ten PANOSE digits into captions and value names for display. The first digit
 * picks the family kind; kinds 2 to 5 each have a row of captions in kCaptions and a row of
 * value-name lists in kValueNames, indexed by the kind minus 2. For those kinds a value of 0 reads
 * Any, 1 reads No Fit and higher values index their list from 2, while values past the end of a
 * list come out in angle brackets. Kinds 0 and 1 name only their first digit, and kinds above 5
 * are described by number for every digit.
 */
#include "PanoseTexts.h"

#include <initializer_list>

namespace catalogue {

namespace {

using TNames = std::initializer_list<const char*>;

// Kinds 2 to 5 are the ones with caption and value tables; a table's row index is the kind minus
// kFirstTableKind.
constexpr int kFirstTableKind = 2;
constexpr int kLastTableKind = 5;

// Indexed directly by family kind 0 to 5; PanoseDigitValue checks that the kind is at most
// kLastTableKind before using it.
const char* const kFamilyKinds[] = {"Any", "No Fit", "Latin Text", "Latin Hand Written", "Latin Decorative",
                                    "Latin Pictorial"};

// Captions of digits 1 to 10, one row per family kind 2..5.
const char* const kCaptions[4][kPanoseDigitCount] = {
    {"Family Kind", "Serif Style", "Weight", "Proportion", "Contrast", "Stroke Variation", "Arm Style", "Letterform",
     "Midline", "X-height"},
    {"Family Kind", "Tool Kind", "Weight", "Spacing", "Aspect Ratio", "Contrast", "Topology", "Form", "Finials",
     "X-ascent"},
    {"Family Kind", "Class", "Weight", "Aspect", "Contrast", "Serif Variant", "Treatment", "Lining", "Topology",
     "Range of Characters"},
    {"Family Kind", "Kind", "Weight", "Spacing", "Aspect Ratio & Contrast", "Ratio of Character 94",
     "Ratio of Character 119", "Ratio of Character 157", "Ratio of Character 163", "Ratio of Character 211"},
};

// Lists used by more than one digit or family kind in kValueNames.
const TNames kWeights = {"Very Light", "Light", "Thin", "Book", "Medium", "Demi", "Bold", "Heavy", "Black",
                         "Extra Black"};
const TNames kContrasts = {"None", "Very Low", "Low", "Medium Low", "Medium", "Medium High", "High", "Very High"};
const TNames kSerifs = {"Cove", "Obtuse Cove", "Square Cove", "Obtuse Square Cove", "Square", "Thin", "Oval",
                        "Exaggerated", "Triangle", "Normal Sans", "Obtuse Sans", "Perpendicular Sans", "Flared",
                        "Rounded"};
const TNames kSpacings = {"Proportional Spaced", "Monospaced"};
// Used for digits 6 to 10 of pictorial faces, where every digit is a character ratio.
const TNames kCharacterRatios = {"No Width", "Exceptionally Wide", "Super Wide", "Very Wide", "Wide", "Normal",
                                 "Narrow", "Very Narrow"};

// Names of the values 2, 3, 4, ... of digits 2 to 10, one row per family kind 2..5.
const TNames kValueNames[4][kPanoseDigitCount - 1] = {
    // Latin Text
    {kSerifs,
     kWeights,
     {"Old Style", "Modern", "Even Width", "Extended", "Condensed", "Very Extended", "Very Condensed", "Monospaced"},
     kContrasts,
     {"No Variation", "Gradual/ Diagonal", "Gradual/ Transitional", "Gradual/ Vertical", "Gradual/ Horizontal",
      "Rapid/ Vertical", "Rapid/ Horizontal", "Instant/ Vertical", "Instant/ Horizontal"},
     {"Straight Arms/ Horizontal", "Straight Arms/ Wedge", "Straight Arms/ Vertical", "Straight Arms/ Single Serif",
      "Straight Arms/ Double Serif", "Non-Straight/ Horizontal", "Non-Straight/ Wedge", "Non-Straight/ Vertical",
      "Non-Straight/ Single Serif", "Non-Straight/ Double Serif"},
     {"Normal/ Contact", "Normal/ Weighted", "Normal/ Boxed", "Normal/ Flattened", "Normal/ Rounded",
      "Normal/ Off Center", "Normal/ Square", "Oblique/ Contact", "Oblique/ Weighted", "Oblique/ Boxed",
      "Oblique/ Flattened", "Oblique/ Rounded", "Oblique/ Off Center", "Oblique/ Square"},
     {"Standard/ Trimmed", "Standard/ Pointed", "Standard/ Serifed", "High/ Trimmed", "High/ Pointed", "High/ Serifed",
      "Constant/ Trimmed", "Constant/ Pointed", "Constant/ Serifed", "Low/ Trimmed", "Low/ Pointed", "Low/ Serifed"},
     {"Constant/ Small", "Constant/ Standard", "Constant/ Large", "Ducking/ Small", "Ducking/ Standard",
      "Ducking/ Large"}},
    // Latin Hand Written
    {{"Flat Nib", "Pressure Point", "Engraved", "Ball (Round Cap)", "Brush", "Rough", "Felt Pen/ Brush Tip",
      "Wild Brush - Drips a lot"},
     {"Very Light", "Light", "Thin", "Book", "Medium", "Demi", "Bold", "Heavy", "Black", "Extra Black (Nord)"},
     kSpacings,
     {"Very Condensed", "Condensed", "Normal", "Expanded", "Very Expanded"},
     kContrasts,
     {"Roman Disconnected", "Roman Trailing", "Roman Connected", "Cursive Disconnected", "Cursive Trailing",
      "Cursive Connected", "Blackletter Disconnected", "Blackletter Trailing", "Blackletter Connected"},
     {"Upright/ No Wrapping", "Upright/ Some Wrapping", "Upright/ More Wrapping", "Upright/ Extreme Wrapping",
      "Oblique/ No Wrapping", "Oblique/ Some Wrapping", "Oblique/ More Wrapping", "Oblique/ Extreme Wrapping",
      "Exaggerated/ No Wrapping", "Exaggerated/ Some Wrapping", "Exaggerated/ More Wrapping",
      "Exaggerated/ Extreme Wrapping"},
     {"None/ No loops", "None/ Closed loops", "None/ Open loops", "Sharp/ No loops", "Sharp/ Closed loops",
      "Sharp/ Open loops", "Tapered/ No loops", "Tapered/ Closed loops", "Tapered/ Open loops", "Round/ No loops",
      "Round/ Closed loops", "Round/ Open loops"},
     {"Very Low", "Low", "Medium", "High", "Very High"}},
    // Latin Decorative
    {{"Derivative", "Non-standard Topology", "Non-standard Elements", "Non-standard Aspect", "Initials", "Cartoon",
      "Picture Stems", "Ornamented", "Text and Background", "Collage", "Montage"},
     kWeights,
     {"Super Condensed", "Very Condensed", "Condensed", "Normal", "Extended", "Very Extended", "Super Extended",
      "Monospaced"},
     {"None", "Very Low", "Low", "Medium Low", "Medium", "Medium High", "High", "Very High", "Horizontal Low",
      "Horizontal Medium", "Horizontal High", "Broken"},
     {"Cove", "Obtuse Cove", "Square Cove", "Obtuse Square Cove", "Square", "Thin", "Oval", "Exaggerated", "Triangle",
      "Normal Sans", "Obtuse Sans", "Perpendicular Sans", "Flared", "Rounded", "Script"},
     {"None - Standard Solid Fill", "White/ No Fill", "Patterned Fill", "Complex Fill", "Shaped Fill",
      "Drawn/ Distressed"},
     {"None", "Inline", "Outline", "Engraved (Multiple Lines)", "Shadow", "Relief", "Backdrop"},
     {"Standard", "Square", "Multiple Segment", "Deco (E,M,S) Waco midlines", "Uneven Weighting", "Diverse Arms",
      "Diverse Forms", "Lombardic Forms", "Upper Case in Lower Case", "Implied Topology", "Horseshoe E and A",
      "Cursive", "Blackletter", "Swash Variance"},
     {"Extended Collection", "Literals", "No Lower Case", "Small Caps"}},
    // Latin Pictorial
    {{"Montages", "Pictures", "Shapes", "Scientific", "Music", "Expert", "Patterns", "Boarders", "Icons", "Logos",
      "Industry specific"},
     {},
     kSpacings,
     {},
     kCharacterRatios,
     kCharacterRatios,
     kCharacterRatios,
     kCharacterRatios,
     kCharacterRatios},
};

bool HasNameTables(std::uint8_t familyKind)
{
    return familyKind >= kFirstTableKind && familyKind <= kLastTableKind;
}

// Shows a number that has no name, e.g. 13 as <13>.
QString Bracketed(int number)
{
    return QStringLiteral("<%1>").arg(number);
}

// E.g. kind 9, digit 4 gives "Family Kind <9> digit 4".
QString OtherKindText(std::uint8_t familyKind, int digit)
{
    return QStringLiteral("Family Kind <%1> digit %2").arg(familyKind).arg(digit);
}

// Digits 3 and 5 of a pictorial face have no names: only 1 ("No Fit") is named.
bool NamesNoValues(std::uint8_t familyKind, int digit)
{
    // Those two lists in kValueNames are empty, and this check comes before the one for 0, so here
    // even 0 comes out bracketed, as <0>.
    return familyKind == kLastTableKind && (digit == 3 || digit == 5);
}

} // namespace

QString PanoseDigitCaption(std::uint8_t familyKind, int digit)
{
    // Digits count from 1; anything outside 1 to kPanoseDigitCount gives an empty text.
    if (digit < 1 || digit > kPanoseDigitCount)
        return {};
    // E.g. kind 3 (Latin Hand Written), digit 2 gives "Tool Kind" from row 1.
    if (HasNameTables(familyKind))
        return QLatin1String(kCaptions[familyKind - kFirstTableKind][digit - 1]);
    // Only kinds 0 and 1 reach here, since kinds 2 to 5 returned above; they get a generic
    // caption.
    if (familyKind <= 1)
        return digit == 1 ? QStringLiteral("Family Kind") : QStringLiteral("PANOSE digit %1").arg(digit);
    // Only kinds above 5 reach here.
    return OtherKindText(familyKind, digit);
}

QString PanoseDigitValue(const std::array<std::uint8_t, 10>& panose, int digit)
{
    if (digit < 1 || digit > kPanoseDigitCount)
        return {};
    const std::uint8_t familyKind = panose[0];
    // Checked first, so kFamilyKinds below is only ever indexed with 0 to 5.
    if (familyKind > kLastTableKind)
        return OtherKindText(familyKind, digit);
    // Digit 1 is the family kind itself, e.g. 4 gives "Latin Decorative".
    if (digit == 1)
        return QLatin1String(kFamilyKinds[familyKind]);
    // Kinds 0 and 1 have no value lists, so their other digits are shown only as a bracketed
    // number.
    if (!HasNameTables(familyKind))
        return Bracketed(digit);
    // The array is zero-based: digit 3 is panose[2].
    const std::uint8_t value = panose[static_cast<std::size_t>(digit - 1)];
    if (NamesNoValues(familyKind, digit))
        return value == 1 ? QStringLiteral("No Fit") : Bracketed(value);
    if (value == 0)
        return QStringLiteral("Any");
    if (value == 1)
        return QStringLiteral("No Fit");
    // Row by kind minus 2, column by digit minus 2, since digit 1 has no list here: kind 2, digit
    // 3, value 6 picks kWeights at index 4, "Medium".
    const TNames& names = kValueNames[familyKind - kFirstTableKind][digit - 2];
    // The value is at least 2 here, so the subtraction cannot wrap.
    const std::size_t index = value - 2u;
    // Lists differ in length; a value beyond its list, e.g. 12 for a Latin Text weight with 10
    // names, gives <12>.
    if (index >= names.size())
        return Bracketed(value);
    // std::data gives the list's first element, so the name is taken by position.
    return QLatin1String(std::data(names)[index]);
}

} // namespace catalogue
