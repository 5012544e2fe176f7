/*
 * Decides whether a font list hides a face. TFontFilter copies the criteria once, upper-casing the
 * three texts, so many faces can be tested without repeating that work. IsFilteredOut applies the
 * rules in a fixed order and returns at the first one that hides the face: type, install state,
 * name texts, italic and weight, and then only for the TrueType family the remaining yes/no,
 * numeric and naming-field rules.
 */
#include "settings/FontFilter.h"

#include "catalogue/FontItem.h"
#include "fontfile/GeneralFontInfo.h"

#include <QStringView>

#include <algorithm>
#include <string>

namespace settings {

namespace {

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Whether the upper-cased text holds the upper-cased needle. Naming fields run to kilobytes
// (licences) and are nearly always ASCII: those are searched in place ignoring case, which
// for ASCII is the same; any other text is upper-cased in full (some letters become two).
bool ContainsUpperCased(const std::u16string& text, const QString& upperNeedle)
{
    // An empty field never matches. The caller only calls this with a non-empty needle.
    if (text.empty())
        return false;
    const QStringView view(text.data(), static_cast<qsizetype>(text.size()));
    // Ignoring case matches upper-casing only when both sides are ASCII; other letters can change
    // length when upper-cased.
    if (IsAscii(view) && IsAscii(upperNeedle))
        return view.contains(upperNeedle, Qt::CaseInsensitive);
    return view.toString().toUpper().contains(upperNeedle);
}

} // namespace

TFontFilter::TFontFilter(const TFilterCriteria& criteria)
    : FCriteria(criteria)
    , FFontName(criteria.FontName.toUpper())
    , FFontStyle(criteria.FontStyle.toUpper())
    , FOtherNamingFields(criteria.OtherNamingFields.toUpper())
{
}

bool TFontFilter::HiddenByType(std::uint8_t fontKind) const
{
    namespace Kind = fontfile::FontKind;
    switch (fontKind) {
    case Kind::Vector: return !FCriteria.FontTypeVector;
    case Kind::Raster: return !FCriteria.FontTypeRaster;
    case Kind::PostScriptType1: return !FCriteria.FontTypePS;
    case Kind::TrueType: return !FCriteria.FontTypeTT;
    case Kind::TrueTypeCollection: return !FCriteria.FontTypeTTC;
    case Kind::OpenTypeTrueType: return !FCriteria.FontTypeOTTT;
    case Kind::OpenTypePostScript: return !FCriteria.FontTypeOTPS;
    // Kinds without a checkbox are never hidden by type.
    default: return false;
    }
}

bool TFontFilter::HiddenByNamingFields(const catalogue::TFontItem& face) const
{
    // An empty criterion passes every face.
    if (FOtherNamingFields.isEmpty())
        return false;
    const fontfile::TAdditionalFontNameInfo& names = face.NameInfo();
    for (const std::u16string* text : {&names.Copyright, &names.Trademark, &names.Version, &names.Description,
                                       &names.Manufacturer, &names.VendorURL, &names.Designer, &names.DesignerURL,
                                       &names.License, &names.LicenseURL}) {
        // A match in any one of the ten fields keeps the face; the face is hidden only when none
        // of them matches.
        if (ContainsUpperCased(*text, FOtherNamingFields))
            return false;
    }
    return true;
}

bool TFontFilter::IsFilteredOut(const catalogue::TFontItem& face) const
{
    if (HiddenByType(face.FontKind()))
        return true;
    // These faces are hidden whatever the criteria say.
    if (face.IsInstalledOnlyActiveItem() || face.IsVerticalWithoutFile())
        return true;
    if (!FFontName.isEmpty() || !FFontStyle.isEmpty()) {
        // Both texts are looked for in the display name, so a style text also finds the
        // regular face of a family whose name contains it.
        const QString name = face.DisplayName().toUpper();
        if (!FFontName.isEmpty() && !name.contains(FFontName))
            return true;
        if (!FFontStyle.isEmpty() && !name.contains(FFontStyle))
            return true;
    }
    // Italic and weight are tested for every font kind.
    if (!MatchesYesNo(FCriteria.Italic, face.Italic()))
        return true;
    if (!MatchesNumber(FCriteria.MatchKindWeight, face.Weight(), FCriteria.Weight))
        return true;
    // Faces outside the TrueType family pass the remaining, TrueType-only criteria.
    if (!face.IsOpenTypeFamilyKind())
        return false;
    if (!MatchesYesNo(FCriteria.Regular, face.IsRegularFace()))
        return true;
    if (!MatchesYesNo(FCriteria.Symbol, face.Symbol()))
        return true;
    if (!MatchesNumber(FCriteria.MatchKindNumberOfGlyphs, face.GlyphCount(), FCriteria.NumberOfGlyphs))
        return true;
    if (!MatchesNumber(FCriteria.MatchKindNumberOfCharacters, face.CharacterCount(), FCriteria.NumberOfCharacters))
        return true;
    if (!MatchesNumber(FCriteria.MatchKindWidth, face.WidthClass(), FCriteria.Width))
        return true;
    if (!MatchesNumber(FCriteria.MatchKindUpem, face.UnitsPerEm(), FCriteria.Upem))
        return true;
    return HiddenByNamingFields(face);
}

bool IsFilteredOut(const catalogue::TFontItem& face)
{
    // Builds a new filter and upper-cases the texts on every call. To test many faces, construct
    // one TFontFilter and reuse it.
    return TFontFilter(CurrentFilterCriteria()).IsFilteredOut(face);
}

} // namespace settings
