#include "FontInformation.h"

#include "FontItem.h"
#include "PanoseTexts.h"

#include "fontfile/GeneralFontInfo.h"
#include "support/SystemUtilsUnit.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace catalogue {

namespace {

// The caption is decoded from UTF-8.
TFontInformationRow Row(const char* caption, int id)
{
    return {QString::fromUtf8(caption), id};
}

std::vector<TFontInformationGroup> MakeGroups()
{
    std::vector<TFontInformationGroup> groups;
    groups.push_back({QStringLiteral("General"),
                      {Row("Font Name", InfoId::FontName), Row("Font Family Name", InfoId::FamilyName),
                       Row("Font Style", InfoId::FontStyle), Row("Font Type", InfoId::FontType)}});
    groups.push_back({QStringLiteral("Properties"),
                      {Row("Status", InfoId::Status), Row("File Size", InfoId::FileSize),
                       Row("File Name", InfoId::FileName), Row("Folder", InfoId::Folder),
                       Row("File Size 2", InfoId::FileSize2), Row("File Name 2", InfoId::FileName2),
                       Row("Folder 2", InfoId::Folder2), Row("Created", InfoId::Created),
                       Row("Modified", InfoId::Modified), Row("Font Revision Version", InfoId::RevisionVersion),
                       Row("Version", InfoId::Version)}});
    groups.push_back({QStringLiteral("Metrics"),
                      {Row("Regular", InfoId::Regular), Row("Italic", InfoId::Italic), Row("Weight", InfoId::Weight),
                       Row("Width", InfoId::Width), Row("Monospaced", InfoId::Monospaced),
                       Row("Symbol", InfoId::Symbol), Row("Embedding", InfoId::Embedding),
                       Row("Number of Glyphs", InfoId::GlyphCount), Row("Number of Characters", InfoId::CharacterCount),
                       Row("Units per Em", InfoId::UnitsPerEm), Row("Win Ascent", InfoId::WinAscent),
                       Row("Win Descent", InfoId::WinDescent), Row("Number of Kerning Pairs", InfoId::KerningPairs)}});
    // The classification group is built apart so that its ten digit rows can be generated: the ids
    // PanoseDigit1 to PanoseDigit10 get the captions "PANOSE digit 1" to "PANOSE digit 10".
    TFontInformationGroup classification{QStringLiteral("Classification"), {Row("PANOSE", InfoId::Panose)}};
    for (int id = InfoId::PanoseDigit1; id <= InfoId::PanoseDigit10; ++id)
        classification.Rows.push_back({QStringLiteral("PANOSE digit %1").arg(id - InfoId::PanoseDigit1 + 1), id});
    groups.push_back(std::move(classification));
    groups.push_back({QStringLiteral("Naming"),
                      {Row("Copyright", InfoId::Copyright), Row("Trademark", InfoId::Trademark),
                       Row("Description", InfoId::Description), Row("Font Manufacturer", InfoId::Manufacturer),
                       Row("Font Vendor", InfoId::Vendor), Row("Font Vendor URL", InfoId::VendorURL),
                       Row("Font Designer", InfoId::Designer), Row("Font Designer URL", InfoId::DesignerURL),
                       Row("License Agreement", InfoId::License),
                       Row("License Agreement URL", InfoId::LicenseURL)}});
    groups.push_back({QStringLiteral("Character Ranges"), {Row("Unicode (Actual)", InfoId::UnicodeRanges)}});
    groups.push_back({QStringLiteral("File Structure"), {Row("Tables", InfoId::Tables)}});
    return groups;
}

bool Between(int id, int first, int last)
{
    return id >= first && id <= last;
}

// Shows every row except these: the second-file rows, digits 2 to 10 for family kinds 0 and 1, and
// a collection member's kerning and Unicode ranges.
bool SfntRowShown(int id, const TFontItem& face)
{
    // Second-file rows never show for these kinds.
    if (Between(id, InfoId::FileSize2, InfoId::Folder2))
        return false;
    // Digits 2 to 10 name nothing for family kinds 0 (any) and 1 (no fit).
    if (Between(id, InfoId::PanoseDigit1 + 1, InfoId::PanoseDigit10) && face.Panose()[0] <= 1)
        return false;
    // A collection member's characters and kerning are not read again from its file.
    if (face.FontKind() == fontfile::FontKind::TrueTypeCollection
        && (id == InfoId::KerningPairs || id == InfoId::UnicodeRanges))
        return false;
    return true;
}

bool LegacyRowShown(int id, const TFontItem& face)
{
    if (Between(id, InfoId::FontName, InfoId::Folder) || Between(id, InfoId::Regular, InfoId::Weight))
        return true;
    return face.FontKind() == fontfile::FontKind::PostScriptType1
           && (Between(id, InfoId::FileSize2, InfoId::Folder2) || id == InfoId::Copyright
               || id == InfoId::KerningPairs);
}

// A face of unknown kind shows its name and first-file rows. Its second-file rows show only when
// that file exists as a regular file.
bool UnknownKindRowShown(int id, const TFontItem& face)
{
    if (id == InfoId::FontName || Between(id, InfoId::FileSize, InfoId::Folder))
        return true;
    return Between(id, InfoId::FileSize2, InfoId::Folder2) && !face.SecondFile().isEmpty()
           && QFileInfo(face.SecondFile()).isFile();
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString NameOfFile(const QString& path)
{
    // lastIndexOf answers -1 when there is no slash, so the whole path is kept: "/a/b.ttf" gives
    // "b.ttf" and "b.ttf" stays "b.ttf".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FolderOfFile(const QString& path)
{
    // A path without a slash has no folder and gives empty text; "a/b/c.ttf" gives "a/b" and
    // "/c.ttf" gives "/".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    // The root keeps its separator: it has no other name.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString Text(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// The locale's long time format without its time zone: the head table's times have none.
QString LongTimeFormatWithoutZone()
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // Each run of 't' letters, with the spaces around it, becomes one space, and the ends are
    // trimmed: "h:mm:ss t" becomes "h:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    return format.replace(zone, QStringLiteral(" ")).trimmed();
}

QString NameValue(int id, const TFontItem& face, const fontfile::TExtendedFontInfoRecord& extended)
{
    const fontfile::TAdditionalFontNameInfo& names = face.NameInfo();
    switch (id) {
    case InfoId::Version: return Text(names.Version);
    case InfoId::Copyright:
        return face.FontKind() == fontfile::FontKind::PostScriptType1 ? Text(extended.CopyrightNotice)
                                                                       : Text(names.Copyright);
    case InfoId::Trademark: return Text(names.Trademark);
    case InfoId::Description: return Text(names.Description);
    case InfoId::Manufacturer: return Text(names.Manufacturer);
    case InfoId::Vendor: return face.VendorID();
    case InfoId::VendorURL: return Text(names.VendorURL);
    case InfoId::Designer: return Text(names.Designer);
    case InfoId::DesignerURL: return Text(names.DesignerURL);
    case InfoId::License: return Text(names.License);
    case InfoId::LicenseURL: return Text(names.LicenseURL);
    default: return {};
    }
}

QString MetricsValue(int id, const TFontItem& face, const fontfile::TExtendedFontInfoRecord& extended)
{
    switch (id) {
    case InfoId::Regular: return YesNo(face.IsRegularFace());
    case InfoId::Italic: return YesNo(face.Italic());
    case InfoId::Weight: return face.WeightText();
    case InfoId::Width: return face.WidthText();
    case InfoId::Monospaced: return YesNo(face.Monospaced());
    case InfoId::Symbol: return YesNo(face.Symbol());
    case InfoId::Embedding: return face.EmbeddingText();
    case InfoId::GlyphCount: return QString::number(face.GlyphCount());
    case InfoId::CharacterCount: return QString::number(face.CharacterCount());
    case InfoId::UnitsPerEm: return QString::number(face.UnitsPerEm());
    case InfoId::WinAscent: return QString::number(face.WinAscent());
    case InfoId::WinDescent: return QString::number(face.WinDescent());
    // A negative count means the pairs were not read, and shows as empty text.
    case InfoId::KerningPairs: return extended.KerningPairs < 0 ? QString() : QString::number(extended.KerningPairs);
    default: return {};
    }
}

} // namespace

const std::vector<TFontInformationGroup>& FontInformationGroups()
{
    // Built on the first call, thread-safely as C++ requires for local statics, and shared
    // afterwards.
    static const std::vector<TFontInformationGroup> groups = MakeGroups();
    return groups;
}

QString FontInformationCaption(const TFontInformationRow& row, const TFontItem* face)
{
    // With a face, a digit's caption depends on the family kind in digit 0; without one, the
    // generic caption stands.
    if (face && IsPanoseDigitRow(row.Id))
        return PanoseDigitCaption(face->Panose()[0], row.Id - InfoId::PanoseDigit1 + 1);
    return row.Caption;
}

bool FontInformationRowShown(int id, const TFontItem* face)
{
    // With no face selected, no row shows.
    if (!face)
        return false;
    // Collections follow the SFNT rule, and kinds not listed fall to the unknown-kind rule.
    switch (face->FontKind()) {
    case fontfile::FontKind::TrueTypeCollection:
    case fontfile::FontKind::TrueType:
    case fontfile::FontKind::OpenTypeTrueType:
    case fontfile::FontKind::OpenTypePostScript: return SfntRowShown(id, *face);
    case fontfile::FontKind::Raster:
    case fontfile::FontKind::Vector:
    case fontfile::FontKind::PostScriptType1: return LegacyRowShown(id, *face);
    default: return UnknownKindRowShown(id, *face);
    }
}

QString FileSizeInformationText(const QString& path)
{
    // An empty path or a missing file gives empty text instead of a size.
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const qint64 size = info.size();
    // The short size, then the exact size in parentheses.
    return support::ShortOrExactSizeText(false, 0, size) + QStringLiteral(" (")
           + support::ShortOrExactSizeText(true, 0, size) + QLatin1Char(')');
}

QString HeadDateTimeText(const QDateTime& stamp)
{
    // An invalid stamp shows as empty text.
    if (!stamp.isValid())
        return {};
    const QLocale locale;
    // The date uses the locale's short format; the time uses its long format without the zone.
    return locale.toString(stamp.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(stamp.time(), LongTimeFormatWithoutZone());
}

QString FontInformationValue(int id, const TFontItem& face, const fontfile::TExtendedFontInfoRecord& extended)
{
    // Digit rows are answered before the switch, since they form a range of ids.
    if (IsPanoseDigitRow(id))
        return PanoseDigitValue(face.Panose(), id - InfoId::PanoseDigit1 + 1);
    switch (id) {
    case InfoId::FontName: return face.DisplayName();
    case InfoId::FamilyName: return face.FamilyNameText();
    case InfoId::FontStyle: return face.StyleText();
    case InfoId::FontType: return face.TypeText();
    case InfoId::Status: return face.StatusText();
    case InfoId::FileSize: return FileSizeInformationText(face.FontFile());
    case InfoId::FileName: return NameOfFile(face.FontFile());
    case InfoId::Folder: return FolderOfFile(face.FontFile());
    case InfoId::FileSize2: return FileSizeInformationText(face.SecondFile());
    case InfoId::FileName2: return NameOfFile(face.SecondFile());
    case InfoId::Folder2: return FolderOfFile(face.SecondFile());
    case InfoId::Created: return HeadDateTimeText(face.Created());
    case InfoId::Modified: return HeadDateTimeText(face.Modified());
    case InfoId::RevisionVersion: return face.VersionText();
    case InfoId::Panose: return face.PanoseText();
    case InfoId::UnicodeRanges: return Text(extended.ActualUnicodeRanges);
    case InfoId::Tables: return Text(extended.TableList);
    default: break;
    }
    // The rows from Regular to WinDescent, plus KerningPairs, are metrics. Every other id goes to
    // NameValue, which gives empty text for ids it does not know.
    if (Between(id, InfoId::Regular, InfoId::WinDescent) || id == InfoId::KerningPairs)
        return MetricsValue(id, face, extended);
    return NameValue(id, face, extended);
}

} // namespace catalogue
