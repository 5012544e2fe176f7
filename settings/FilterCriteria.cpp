/*
 * Holds the font filter criteria and their stored form. Stored integers are mapped to the match
 * enums, with any out-of-range number falling back to DontCare. The MatchesNumber and MatchesYesNo
 * predicates compare one font value against one criterion. LoadFilterCriteria and
 * SaveFilterCriteria move every criterion field between TFilterCriteria and the registry settings,
 * field by field. CurrentFilterCriteria hands out one shared instance that callers read and change
 * in place.
 */
#include "settings/FilterCriteria.h"

#include "settings/ApplicationRegistrySettings.h"

namespace settings {

TMatchKind MatchKindFromInt(int value)
{
    // Only values from 0 up to LessThan's value are cast. This relies on LessThan being the last
    // enumerator. A stored 99 or −1 reads as DontCare, which matches every font.
    return value >= 0 && value <= static_cast<int>(TMatchKind::LessThan) ? static_cast<TMatchKind>(value)
                                                                          : TMatchKind::DontCare;
}

TYesNoMatch YesNoMatchFromInt(int value)
{
    return value >= 0 && value <= static_cast<int>(TYesNoMatch::No) ? static_cast<TYesNoMatch>(value)
                                                                     : TYesNoMatch::DontCare;
}

// For GreaterThan with a font value of 400 and a criterion of 400, the result is false. For
// EqualTo with the same values, it is true.
bool MatchesNumber(TMatchKind kind, long long fontValue, long long criterionValue)
{
    switch (kind) {
    case TMatchKind::EqualTo: return fontValue == criterionValue;
    case TMatchKind::GreaterThan: return fontValue > criterionValue;
    case TMatchKind::LessThan: return fontValue < criterionValue;
    case TMatchKind::DontCare: break;
    }
    // DontCare, and any value the switch does not list, lets the font pass.
    return true;
}

bool MatchesYesNo(TYesNoMatch match, bool fontHasIt)
{
    switch (match) {
    case TYesNoMatch::Yes: return fontHasIt;
    case TYesNoMatch::No: return !fontHasIt;
    case TYesNoMatch::DontCare: break;
    }
    // As with numbers, DontCare or an unlisted value matches both fonts that have the property and
    // fonts that lack it.
    return true;
}

TFilterCriteria LoadFilterCriteria(TFontViewerRegistrySettings& settings)
{
    TFilterCriteria criteria;
    criteria.FontTypeVector = settings.GetFilterFontTypeVector();
    criteria.FontTypeRaster = settings.GetFilterFontTypeRaster();
    criteria.FontTypePS = settings.GetFilterFontTypePS();
    criteria.FontTypeTT = settings.GetFilterFontTypeTT();
    criteria.FontTypeTTC = settings.GetFilterFontTypeTTC();
    criteria.FontTypeOTTT = settings.GetFilterFontTypeOTTT();
    criteria.FontTypeOTPS = settings.GetFilterFontTypeOTPS();
    // Each stored match kind passes through the FromInt mapping, so a bad registry number becomes
    // DontCare instead of an enum value outside its range. The other fields are taken as stored.
    criteria.Regular = YesNoMatchFromInt(settings.GetFilterMatchKindRegular());
    criteria.Italic = YesNoMatchFromInt(settings.GetFilterMatchKindItalic());
    criteria.Symbol = YesNoMatchFromInt(settings.GetFilterMatchKindSymbol());
    criteria.MatchKindWeight = MatchKindFromInt(settings.GetFilterMatchKindWeight());
    criteria.MatchKindWidth = MatchKindFromInt(settings.GetFilterMatchKindWidth());
    criteria.MatchKindNumberOfGlyphs = MatchKindFromInt(settings.GetFilterMatchKindNumberOfGlyphs());
    criteria.MatchKindNumberOfCharacters = MatchKindFromInt(settings.GetFilterMatchKindNumberOfCharacters());
    criteria.MatchKindUpem = MatchKindFromInt(settings.GetFilterMatchKindUpem());
    criteria.Weight = settings.GetFilterWeight();
    criteria.Width = settings.GetFilterWidth();
    criteria.NumberOfGlyphs = settings.GetFilterNumberOfGlyphs();
    criteria.NumberOfCharacters = settings.GetFilterNumberOfCharacters();
    criteria.Upem = settings.GetFilterUpem();
    criteria.FontName = settings.GetFilterFontName();
    criteria.FontStyle = settings.GetFilterFontStyle();
    criteria.OtherNamingFields = settings.GetFilterOtherNamingFields();
    return criteria;
}

void SaveFilterCriteria(TFontViewerRegistrySettings& settings, const TFilterCriteria& criteria)
{
    settings.SetFilterFontTypeVector(criteria.FontTypeVector);
    settings.SetFilterFontTypeRaster(criteria.FontTypeRaster);
    settings.SetFilterFontTypePS(criteria.FontTypePS);
    settings.SetFilterFontTypeTT(criteria.FontTypeTT);
    settings.SetFilterFontTypeTTC(criteria.FontTypeTTC);
    settings.SetFilterFontTypeOTTT(criteria.FontTypeOTTT);
    settings.SetFilterFontTypeOTPS(criteria.FontTypeOTPS);
    // Enums are written as their underlying integers, the same numbers the FromInt mappings
    // accept, so a save followed by a load gives back the same kinds.
    settings.SetFilterMatchKindRegular(static_cast<int>(criteria.Regular));
    settings.SetFilterMatchKindItalic(static_cast<int>(criteria.Italic));
    settings.SetFilterMatchKindSymbol(static_cast<int>(criteria.Symbol));
    settings.SetFilterMatchKindWeight(static_cast<int>(criteria.MatchKindWeight));
    settings.SetFilterMatchKindWidth(static_cast<int>(criteria.MatchKindWidth));
    settings.SetFilterMatchKindNumberOfGlyphs(static_cast<int>(criteria.MatchKindNumberOfGlyphs));
    settings.SetFilterMatchKindNumberOfCharacters(static_cast<int>(criteria.MatchKindNumberOfCharacters));
    settings.SetFilterMatchKindUpem(static_cast<int>(criteria.MatchKindUpem));
    settings.SetFilterWeight(criteria.Weight);
    settings.SetFilterWidth(criteria.Width);
    settings.SetFilterNumberOfGlyphs(criteria.NumberOfGlyphs);
    settings.SetFilterNumberOfCharacters(criteria.NumberOfCharacters);
    settings.SetFilterUpem(criteria.Upem);
    settings.SetFilterFontName(criteria.FontName);
    settings.SetFilterFontStyle(criteria.FontStyle);
    settings.SetFilterOtherNamingFields(criteria.OtherNamingFields);
}

TFilterCriteria& CurrentFilterCriteria()
{
    // The function-local static is built on the first call, with default values until a caller
    // assigns to it. Every caller gets a reference to this same object.
    static TFilterCriteria criteria;
    return criteria;
}

} // namespace settings
