// The font filter over generated faces of every kind: the type switches, the faces that are
// always hidden, the name texts, and the attribute criteria, those that apply to every face
// and those that test only fonts of the TrueType family; and the criteria kept in the
// settings.

#include "settings/FontFilter.h"

#include "RegistryTestSupport.h"
#include "catalogue/FontItem.h"
#include "fontfile/GeneralFontInfo.h"
#include "settings/ApplicationRegistrySettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using catalogue::TFontItem;
using settings::TFilterCriteria;
using settings::TFontFilter;
using settings::TMatchKind;
using settings::TYesNoMatch;
namespace Kind = fontfile::FontKind;

// Each row holds a kind number for the face, the value passed to SetGdiTypeBits, and whether the
// kind belongs to the TrueType family, for which the tests expect the TrueType-only criteria to
// apply.
struct TKindCase {
    const char* Label;
    std::uint8_t FontKind;
    std::int32_t GdiTypeBits;
    bool TrueTypeFamily;
};

// One face of each kind the readers and the font engine give.
const TKindCase kKinds[] = {
    {"raster", Kind::Raster, 1, false},
    {"vector", Kind::Vector, 0, false},
    {"Type 1", Kind::PostScriptType1, 2, false},
    {"collection member", Kind::TrueTypeCollection, 4, true},
    {"TrueType", Kind::TrueType, 4, true},
    {"OpenType (TrueType outlines)", Kind::OpenTypeTrueType, 4, true},
    {"OpenType (PostScript outlines)", Kind::OpenTypePostScript, 2, true},
    {"not determined", Kind::NotDetermined, -1, false},
    {"unreadable", Kind::Unreadable, -1, false},
};

// A face as a folder scan hands it over: a regular upright face of weight 400 with a file,
// 200 glyphs and characters, medium width, 1000 units per em.
std::unique_ptr<TFontItem> Face(const TKindCase& kind, const QString& family = QStringLiteral("Sample Sans"))
{
    // Only TrueType-family kinds get their OS/2 table marked as read and the face marked regular
    // in it; other kinds leave both flags false.
    auto face = std::make_unique<TFontItem>(family, false);
    face->SetFontKind(kind.FontKind);
    face->SetGdiTypeBits(kind.GdiTypeBits);
    face->SetFullName(family);
    face->SetStyleName(QStringLiteral("Regular"));
    face->SetWeight(400);
    face->SetWidthClass(5);
    face->SetOS2Read(kind.TrueTypeFamily);
    face->SetOS2Regular(kind.TrueTypeFamily);
    face->SetGlyphCount(200);
    face->SetCharacterCount(200);
    face->SetUnitsPerEm(1000);
    face->SetFontFile(QStringLiteral("/fonts/sample.font"));
    return face;
}

// Builds a new TFontFilter from the given criteria for each check and asks whether it hides the
// face.
bool Hidden(const TFilterCriteria& criteria, const TFontItem& face)
{
    return TFontFilter(criteria).IsFilteredOut(face);
}

// Turning off one type switch must hide faces of that kind and of no other, including the two
// kinds with no determined type.
TEST(FontFilterTest, EachTypeSwitchHidesItsKindOnly)
{
    const struct {
        const char* Label;
        bool TFilterCriteria::*Shown;
        std::uint8_t FontKind;
    } switches[] = {
        {"vector", &TFilterCriteria::FontTypeVector, Kind::Vector},
        {"raster", &TFilterCriteria::FontTypeRaster, Kind::Raster},
        {"Type 1", &TFilterCriteria::FontTypePS, Kind::PostScriptType1},
        {"TrueType", &TFilterCriteria::FontTypeTT, Kind::TrueType},
        {"collections", &TFilterCriteria::FontTypeTTC, Kind::TrueTypeCollection},
        {"OpenType TT", &TFilterCriteria::FontTypeOTTT, Kind::OpenTypeTrueType},
        {"OpenType PS", &TFilterCriteria::FontTypeOTPS, Kind::OpenTypePostScript},
    };
    for (const auto& typeSwitch : switches) {
        TFilterCriteria criteria;
        // Collections are turned on because the default criteria hide them; without this,
        // collection members would be hidden whichever switch is off.
        criteria.FontTypeTTC = true;
        // The member pointer picks the one switch this pass turns off.
        criteria.*typeSwitch.Shown = false;
        for (const TKindCase& kind : kKinds)
            EXPECT_EQ(Hidden(criteria, *Face(kind)), kind.FontKind == typeSwitch.FontKind)
                << typeSwitch.Label << " off, " << kind.Label << " face";
    }
}

// With default criteria only collection members are hidden. Even with every other switch turned
// off (the collection switch is already off by default), NotDetermined and Unreadable faces still
// pass, since no switch covers them.
TEST(FontFilterTest, TheDefaultsHideOnlyCollectionMembersAndUnknownKindsAreNeverHiddenByType)
{
    for (const TKindCase& kind : kKinds)
        EXPECT_EQ(Hidden(TFilterCriteria(), *Face(kind)), kind.FontKind == Kind::TrueTypeCollection) << kind.Label;

    TFilterCriteria nothing;
    nothing.FontTypeVector = nothing.FontTypeRaster = nothing.FontTypePS = nothing.FontTypeTT = false;
    nothing.FontTypeOTTT = nothing.FontTypeOTPS = false;
    EXPECT_FALSE(Hidden(nothing, *Face(kKinds[7])));
    EXPECT_FALSE(Hidden(nothing, *Face(kKinds[8])));
}

// A face built with true as its second argument is hidden while its status is only Installed, and
// shown once Loaded is added. A face built with false is shown even when installed. A face whose
// family starts with @ is hidden only when it has no font file.
TEST(FontFilterTest, InstalledOnlyActiveFacesAndVerticalFacesWithoutFileAreAlwaysHidden)
{
    TFilterCriteria everything;
    everything.FontTypeTTC = true;
    const TKindCase& trueType = kKinds[4];

    auto installedOnly = std::make_unique<TFontItem>(QStringLiteral("Sample Sans"), true);
    installedOnly->SetFontKind(Kind::TrueType);
    installedOnly->SetStatus(catalogue::FontStatus::Installed, true);
    EXPECT_TRUE(Hidden(everything, *installedOnly));
    installedOnly->SetStatus(catalogue::FontStatus::Loaded, true);
    EXPECT_FALSE(Hidden(everything, *installedOnly)) << "installed and loaded";

    // Outside the Active list an installed face that is not loaded is listed.
    auto browsed = Face(trueType);
    browsed->SetStatus(catalogue::FontStatus::Installed, true);
    EXPECT_FALSE(Hidden(everything, *browsed));

    // With its file set, the @-prefixed face is still listed; clearing the file hides it.
    auto vertical = Face(trueType, QStringLiteral("@Sample Mincho"));
    EXPECT_FALSE(Hidden(everything, *vertical)) << "with its file";
    vertical->SetFontFile(QString());
    EXPECT_TRUE(Hidden(everything, *vertical));
}

// The name and style texts are each searched, ignoring case, in the display name. That name is the
// family alone for a face marked regular in its OS/2 table, and family plus style otherwise. A
// face is hidden when either non-empty text is missing from it.
TEST(FontFilterTest, NameAndStyleTextsSearchTheDisplayNameIgnoringCase)
{
    const TKindCase& trueType = kKinds[4];
    auto regular = Face(trueType, QStringLiteral("Bold Grotesk"));  // shown as "Bold Grotesk"
    auto italic = Face(trueType, QStringLiteral("Sample Sans"));
    italic->SetStyleName(QStringLiteral("Bold Italic"));
    italic->SetOS2Regular(false);  // shown as "Sample Sans Bold Italic"

    const struct {
        const char* Name;
        const char* Style;
        bool RegularHidden;
        bool ItalicHidden;
    } cases[] = {
        {"", "", false, false},
        {"grotesk", "", false, true},
        {"SAMPLE sans", "", true, false},
        {"sans bold", "", true, false},
        // The style text is searched in the display name too: a family named Bold is found.
        {"", "bold", false, false},
        {"", "Italic", true, false},
        // The regular face's display name has no style text.
        {"", "Regular", true, true},
        {"Grotesk", "Italic", true, true},
    };
    // For example, "sans bold" is found in "Sample Sans Bold Italic" but not in "Bold Grotesk", so
    // only the regular face is hidden.
    for (const auto& row : cases) {
        TFilterCriteria criteria;
        criteria.FontName = QString::fromUtf8(row.Name);
        criteria.FontStyle = QString::fromUtf8(row.Style);
        EXPECT_EQ(Hidden(criteria, *regular), row.RegularHidden) << row.Name << "|" << row.Style;
        EXPECT_EQ(Hidden(criteria, *italic), row.ItalicHidden) << row.Name << "|" << row.Style;
    }
}

// Weight and italic criteria hold for every kind. Collection members are skipped only because the
// default criteria hide them by type.
TEST(FontFilterTest, WeightAndItalicApplyToFacesOfEveryKind)
{
    for (const TKindCase& kind : kKinds) {
        if (kind.FontKind == Kind::TrueTypeCollection)
            continue;
        for (int weight = 100; weight <= 900; weight += 100) {
            auto face = Face(kind);
            face->SetWeight(weight);
            TFilterCriteria greater;
            greater.MatchKindWeight = TMatchKind::GreaterThan;
            greater.Weight = 600;
            // Greater Than is strict: with 600, weights 100 to 600 are hidden and 700 upward pass.
            // Less Than hides 600 and above, and Equal To hides all but 600.
            EXPECT_EQ(Hidden(greater, *face), weight < 700) << kind.Label << " " << weight;
            TFilterCriteria equal = greater;
            equal.MatchKindWeight = TMatchKind::EqualTo;
            EXPECT_EQ(Hidden(equal, *face), weight != 600) << kind.Label << " " << weight;
            TFilterCriteria less = greater;
            less.MatchKindWeight = TMatchKind::LessThan;
            EXPECT_EQ(Hidden(less, *face), weight >= 600) << kind.Label << " " << weight;
        }
        auto upright = Face(kind);
        auto italic = Face(kind);
        italic->SetItalic(true);
        TFilterCriteria yes;
        yes.Italic = TYesNoMatch::Yes;
        TFilterCriteria no;
        no.Italic = TYesNoMatch::No;
        EXPECT_TRUE(Hidden(yes, *upright)) << kind.Label;
        EXPECT_FALSE(Hidden(yes, *italic)) << kind.Label;
        EXPECT_FALSE(Hidden(no, *upright)) << kind.Label;
        EXPECT_TRUE(Hidden(no, *italic)) << kind.Label;
    }
}

// Each criterion below hides TrueType-family faces that fail it. Raster, vector, Type 1 and
// undetermined faces pass whatever the criterion asks.
TEST(FontFilterTest, TrueTypeCriteriaTestOnlyFontsOfTheTrueTypeFamily)
{
    // Each criterion set so that the sample face (regular, not symbol, 200 glyphs and
    // characters, medium width, 1000 units) fails it.
    const struct {
        const char* Label;
        std::function<void(TFilterCriteria&)> Set;
    } criteria[] = {
        {"regular: no", [](TFilterCriteria& c) { c.Regular = TYesNoMatch::No; }},
        {"symbol: yes", [](TFilterCriteria& c) { c.Symbol = TYesNoMatch::Yes; }},
        {"glyphs greater than 200", [](TFilterCriteria& c) { c.MatchKindNumberOfGlyphs = TMatchKind::GreaterThan; c.NumberOfGlyphs = 200; }},
        {"glyphs equal to 150", [](TFilterCriteria& c) { c.MatchKindNumberOfGlyphs = TMatchKind::EqualTo; }},
        {"characters less than 150", [](TFilterCriteria& c) { c.MatchKindNumberOfCharacters = TMatchKind::LessThan; }},
        {"width greater than medium", [](TFilterCriteria& c) { c.MatchKindWidth = TMatchKind::GreaterThan; }},
        {"width equal to condensed", [](TFilterCriteria& c) { c.MatchKindWidth = TMatchKind::EqualTo; c.Width = 3; }},
        {"units per em equal to 2048", [](TFilterCriteria& c) { c.MatchKindUpem = TMatchKind::EqualTo; }},
        {"naming fields", [](TFilterCriteria& c) { c.OtherNamingFields = QStringLiteral("Foundry"); }},
    };
    // Several rows rely on default values. Glyphs equal to 150 fails on the face's 200, characters
    // less than 150 fails on 200, width greater than medium fails on width class 5, and units
    // equal to 2048 fails on 1000.
    for (const auto& criterion : criteria) {
        TFilterCriteria set;
        // Collections are turned on so collection members reach the criterion instead of being
        // hidden by type.
        set.FontTypeTTC = true;
        criterion.Set(set);
        for (const TKindCase& kind : kKinds)
            EXPECT_EQ(Hidden(set, *Face(kind)), kind.TrueTypeFamily) << criterion.Label << ", " << kind.Label;
    }

    // And the matching values pass.
    const TKindCase& trueType = kKinds[4];
    auto symbol = Face(trueType);
    symbol->SetSymbol(true);
    symbol->SetOS2Regular(false);
    // These values pass: the face is not regular and is a symbol font. Its 200 glyphs are greater
    // than the default 150, its characters equal 200, its width equals the default medium, and its
    // 1000 units are less than the default 2048.
    TFilterCriteria matching;
    matching.Regular = TYesNoMatch::No;
    matching.Symbol = TYesNoMatch::Yes;
    matching.MatchKindNumberOfGlyphs = TMatchKind::GreaterThan;
    matching.MatchKindNumberOfCharacters = TMatchKind::EqualTo;
    matching.NumberOfCharacters = 200;
    matching.MatchKindWidth = TMatchKind::EqualTo;
    matching.MatchKindUpem = TMatchKind::LessThan;
    EXPECT_FALSE(Hidden(matching, *symbol));
}

// kKinds[5] is OpenType with TrueType outlines, a TrueType-family kind, so the naming-fields text
// is tested on it. The needle is found in whichever of the ten name strings holds it, and a face
// whose strings lack it is hidden.
TEST(FontFilterTest, NamingFieldsTextIsFoundInAnyOfTheTenStringsInAnyCase)
{
    using Names = fontfile::TAdditionalFontNameInfo;
    std::u16string Names::*fields[] = {&Names::Copyright, &Names::Trademark, &Names::Version, &Names::Description,
                                        &Names::Manufacturer, &Names::VendorURL, &Names::Designer,
                                        &Names::DesignerURL, &Names::License, &Names::LicenseURL};
    TFilterCriteria criteria;
    criteria.OtherNamingFields = QStringLiteral("acme type");
    for (std::u16string Names::*field : fields) {
        // Each field gets a new face and name set, so only that one field holds the text.
        auto face = Face(kKinds[5]);
        Names names;
        names.*field = u"A trademark of ACME Type Foundry";
        face->SetNameInfo(names);
        EXPECT_FALSE(Hidden(criteria, *face));
    }
    auto other = Face(kKinds[5]);
    Names names;
    names.Trademark = u"Another foundry";
    other->SetNameInfo(names);
    EXPECT_TRUE(Hidden(criteria, *other));
}

// Texts and needles outside ASCII are compared upper-cased in full, where some letters
// become two and a dotless i becomes I; ASCII ones in any case.
TEST(FontFilterTest, NamingFieldsAreComparedUpperCasedBeyondAscii)
{
    struct TCase {
        const char16_t* Text;
        const char* Needle;
        bool Found;
    };
    const TCase cases[] = {
        {u"Schriftgie\u00DFerei M\u00FCller", "GIESSEREI", true},
        {u"\u00C7a\u011Flar Yaz\u0131l\u0131m", "yazilim", true},
        {u"Caf\u00E9 Type", "CAF\u00C9", true},
        {u"Copyright (c) Acme", "aCmE", true},
        {u"Copyright (c) Acme", "\u00E9", false},
        {u"Copyright (c) Acme", "Acne", false},
    };
    // Each case puts the text in the License string alone. ß upper-cases to SS, which is how
    // GIESSEREI is found, and an é needle is not found in a text with no é.
    for (const TCase& c : cases) {
        TFilterCriteria criteria;
        criteria.OtherNamingFields = QString::fromUtf8(c.Needle);
        auto face = Face(kKinds[5]);
        fontfile::TAdditionalFontNameInfo names;
        names.License = c.Text;
        face->SetNameInfo(names);
        EXPECT_EQ(Hidden(criteria, *face), !c.Found) << c.Needle;
    }
}

// settings::IsFilteredOut reads the run-wide criteria at each call, so a change made through
// CurrentFilterCriteria() takes effect on the next call. The saved copy is put back so later tests
// see the criteria unchanged.
TEST(FontFilterTest, TheFilterOfTheRunUsesTheCurrentCriteria)
{
    auto face = Face(kKinds[4]);
    const TFilterCriteria saved = settings::CurrentFilterCriteria();
    settings::CurrentFilterCriteria().FontTypeTT = false;
    EXPECT_TRUE(settings::IsFilteredOut(*face));
    settings::CurrentFilterCriteria() = saved;
    EXPECT_FALSE(settings::IsFilteredOut(*face));
}

// Each test runs on a scratch registry, with the settings object pointed at the application's base
// key before the test body loads or saves.
class FilterCriteriaSettingsTest : public qmtest::ScratchRegistryTest {
protected:
    void SetUp() override
    {
        ScratchRegistryTest::SetUp();
        FSettings.SetBaseRegistryKey(settings::TFontViewerRegistrySettings::ApplicationBaseKey());
    }
    settings::TFontViewerRegistrySettings FSettings;
};

// With nothing stored, loading gives the default criteria. After saving, every changed field loads
// back equal, including a glyph count of 0, and the weight match kind Greater Than is stored as
// the number 2.
TEST_F(FilterCriteriaSettingsTest, CriteriaRoundTripThroughTheFilterKey)
{
    EXPECT_EQ(settings::LoadFilterCriteria(FSettings), TFilterCriteria());

    TFilterCriteria changed;
    changed.FontTypeVector = false;
    changed.FontTypeTTC = true;
    changed.FontName = QStringLiteral("Sans");
    changed.FontStyle = QStringLiteral("Bold");
    changed.OtherNamingFields = QStringLiteral("Foundry");
    changed.Italic = TYesNoMatch::No;
    changed.MatchKindWeight = TMatchKind::GreaterThan;
    changed.Weight = 600;
    changed.Regular = TYesNoMatch::Yes;
    changed.Symbol = TYesNoMatch::No;
    changed.MatchKindNumberOfGlyphs = TMatchKind::LessThan;
    changed.NumberOfGlyphs = 0;
    changed.MatchKindNumberOfCharacters = TMatchKind::EqualTo;
    changed.NumberOfCharacters = 96;
    changed.MatchKindWidth = TMatchKind::LessThan;
    changed.Width = 3;
    changed.MatchKindUpem = TMatchKind::EqualTo;
    changed.Upem = 1000;
    settings::SaveFilterCriteria(FSettings, changed);
    EXPECT_EQ(settings::LoadFilterCriteria(FSettings), changed);
    EXPECT_EQ(FSettings.GetFilterMatchKindWeight(), 2);
    EXPECT_EQ(FSettings.GetFilterFontStyle(), QStringLiteral("Bold"));
}

// Stored match-kind numbers outside the known ones (7, -1 and 3 here) load as Don't care. The
// loaded criteria then hide no TrueType face on those grounds.
TEST_F(FilterCriteriaSettingsTest, UnknownStoredMatchKindsCountAsDontCare)
{
    FSettings.SetFilterMatchKindWeight(7);
    FSettings.SetFilterMatchKindItalic(-1);
    FSettings.SetFilterMatchKindSymbol(3);
    const TFilterCriteria loaded = settings::LoadFilterCriteria(FSettings);
    EXPECT_EQ(loaded.MatchKindWeight, TMatchKind::DontCare);
    EXPECT_EQ(loaded.Italic, TYesNoMatch::DontCare);
    EXPECT_EQ(loaded.Symbol, TYesNoMatch::DontCare);
    EXPECT_FALSE(TFontFilter(loaded).IsFilteredOut(*Face(kKinds[4])));
}

} // namespace
