#pragma once

// What the information panel shows of a face: its groups and rows in order, which rows apply
// to which kind of face, and the value text of each row. Widget-free, so that the font list
// columns and the tests read the same values.

#include "fontfile/ExtendedFontInfo.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace catalogue {

class TFontItem;

// Information IDs, shared with the font list columns. Group rows have 0.
namespace InfoId {
inline constexpr int Group = 0;
inline constexpr int FontName = 1;
inline constexpr int FamilyName = 2;
inline constexpr int FontStyle = 3;
inline constexpr int FontType = 4;
inline constexpr int Status = 5;
inline constexpr int FileSize = 6;
inline constexpr int FileName = 7;
inline constexpr int Folder = 8;
inline constexpr int FileSize2 = 9;
inline constexpr int FileName2 = 10;
inline constexpr int Folder2 = 11;
inline constexpr int Created = 12;
inline constexpr int Modified = 13;
inline constexpr int Regular = 14;
inline constexpr int Italic = 15;
inline constexpr int Weight = 16;
inline constexpr int Width = 17;
inline constexpr int Monospaced = 18;
inline constexpr int Symbol = 19;
inline constexpr int Embedding = 20;
inline constexpr int GlyphCount = 21;
inline constexpr int CharacterCount = 22;
inline constexpr int UnitsPerEm = 23;
inline constexpr int WinAscent = 24;
inline constexpr int WinDescent = 25;
inline constexpr int Panose = 26;
inline constexpr int PanoseDigit1 = 27;
inline constexpr int PanoseDigit10 = 36;
inline constexpr int RevisionVersion = 37;
inline constexpr int Version = 38;
inline constexpr int Copyright = 39;
inline constexpr int Trademark = 40;
inline constexpr int Description = 41;
inline constexpr int Manufacturer = 42;
inline constexpr int Vendor = 43;
inline constexpr int VendorURL = 44;
inline constexpr int Designer = 45;
inline constexpr int DesignerURL = 46;
inline constexpr int License = 47;
inline constexpr int LicenseURL = 48;
inline constexpr int KerningPairs = 49;
inline constexpr int UnicodeRanges = 50;
inline constexpr int Tables = 53;
} // namespace InfoId

inline bool IsPanoseDigitRow(int id) { return id >= InfoId::PanoseDigit1 && id <= InfoId::PanoseDigit10; }

struct TFontInformationRow {
    QString Caption;  // PANOSE digit rows: replaced by the caption of the face's family kind
    int Id = InfoId::Group;
};

struct TFontInformationGroup {
    QString Caption;
    std::vector<TFontInformationRow> Rows;
};

// The six groups with their rows, in display order.
const std::vector<TFontInformationGroup>& FontInformationGroups();

// The caption a row shows for face (the PANOSE digits follow its family kind).
QString FontInformationCaption(const TFontInformationRow& row, const TFontItem* face);

// Whether the row of id applies to face; nothing applies without a face. Reads whether the
// second file exists for faces whose kind is not known.
bool FontInformationRowShown(int id, const TFontItem* face);

// The value text of row id for face, with what was read again from its file.
QString FontInformationValue(int id, const TFontItem& face, const fontfile::TExtendedFontInfoRecord& extended);

// "12 KB (12,345 bytes)"; empty when the size of the file cannot be read.
QString FileSizeInformationText(const QString& path);
// A date-time of the head table in the locale's short date and long time format, as stored
// (the table's times carry no zone); empty when not known.
QString HeadDateTimeText(const QDateTime& stamp);

} // namespace catalogue
