/*
 * Copies what the reports need from a catalogue font item into a TReportFace, and sorts faces into
 * report order.
 */
#include "ReportFace.h"

#include "ReportSettings.h"

#include "catalogue/FontItem.h"
#include "catalogue/FontItemTexts.h"
#include "catalogue/FontOrdering.h"

#include <QFileInfo>

#include <algorithm>

namespace printing {

namespace {

constexpr int kMaxFaceNameLength = 31;

QString FromU16(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

} // namespace

TReportFace ReportFaceOf(const catalogue::TFontItem& item, const TReportSettings& settings)
{
    TReportFace face;
    face.Name = item.DisplayName();
    face.FamilyName = item.FamilyNameText();
    face.StyleText = item.StyleText();
    face.TypeText = item.TypeText();
    face.RevisionText = item.VersionText();
    const auto& names = item.NameInfo();
    face.VersionName = FromU16(names.Version);
    face.EmbeddingText = item.EmbeddingText();
    face.Copyright = FromU16(names.Copyright);
    face.Trademark = FromU16(names.Trademark);
    face.Vendor = FromU16(names.Manufacturer);
    face.VendorID = item.VendorID();
    face.Designer = FromU16(names.Designer);
    face.FontFile = item.FontFile();
    // FileSize is -1 when a path is set but the file does not exist; with no path, FileSize is
    // left unchanged.
    if (!face.FontFile.isEmpty()) {
        const QFileInfo file(face.FontFile);
        face.FileSize = file.exists() ? file.size() : -1;
    }
    face.GlyphCount = item.GlyphCount();
    face.CharacterCount = item.CharacterCount();
    face.UnitsPerEm = item.UnitsPerEm();
    face.Weight = item.Weight();
    face.Italic = item.Italic();
    face.FontKind = item.FontKind();
    face.GdiTypeBits = item.GdiTypeBits();
    face.Logical.Weight = item.Weight();
    face.Logical.Italic = item.Italic();
    // The logical face name keeps at most the first 31 characters of the family name.
    face.Logical.FaceName = item.FamilyNameText().left(kMaxFaceNameLength);
    face.Location.FontFile = item.FontFile();
    face.Location.SecondFile = item.SecondFile();
    face.Location.FaceIndex = item.FaceIndex();
    face.Location.FullName = item.FullName();
    face.Location.SystemFile = item.SystemFile();
    face.Location.SystemIndex = item.SystemIndex();
    // Placeholders in the settings' texts are expanded for each item, so each face carries its own
    // sample texts.
    face.Line1 = catalogue::ExpandFontPlaceholders(settings.Line1, item);
    face.Line2 = catalogue::ExpandFontPlaceholders(settings.Line2, item);
    face.Paragraph = catalogue::ExpandFontPlaceholders(settings.Paragraph, item);
    return face;
}

void SortReportFaces(TReportFaces& faces)
{
    const catalogue::TFontCollator collator;
    // Faces are ordered by family name using the collator, then by weight ascending, then upright
    // before italic, then by font kind, then by font file. stable_sort keeps the input order of
    // faces that are equal in all of these.
    std::stable_sort(faces.begin(), faces.end(), [&collator](const TReportFace& a, const TReportFace& b) {
        if (const int byName = collator.Compare(a.FamilyName, b.FamilyName); byName != 0)
            return byName < 0;
        if (a.Weight != b.Weight)
            return a.Weight < b.Weight;
        if (a.Italic != b.Italic)
            return !a.Italic;
        if (a.FontKind != b.FontKind)
            return a.FontKind < b.FontKind;
        return collator.Compare(a.FontFile, b.FontFile) < 0;
    });
}

} // namespace printing
