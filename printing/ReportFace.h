#pragma once

// One face as a report knows it: what it prints about the face and where the face is drawn
// from, copied from the catalogue on the main thread. The report's threads work on these
// copies only, so a catalogue that changes while a report is open leaves the report alone.

#include "platform/FontEngine.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace catalogue {
class TFontItem;
}

namespace printing {

struct TReportSettings;

struct TReportFace {
    QString Name;        // the display name
    QString FamilyName;
    QString StyleText;
    QString TypeText;
    QString RevisionText;
    QString VersionName;
    QString EmbeddingText;
    QString Copyright;
    QString Trademark;
    QString Vendor;
    QString VendorID;
    QString Designer;
    QString FontFile;    // empty when the face's file is not known
    qint64 FileSize = -1;
    std::int32_t GlyphCount = 0;
    std::int32_t CharacterCount = 0;
    std::uint16_t UnitsPerEm = 0;
    std::int32_t Weight = 0;
    bool Italic = false;
    std::uint8_t FontKind = 0;
    std::int32_t GdiTypeBits = -1;
    // The display font's description (its height set per size) and the face's files.
    platform::TLogicalFont Logical;
    platform::TFaceLocation Location;
    // The texts with the face's {FONT_...} placeholders expanded.
    QString Line1;
    QString Line2;
    QString Paragraph;

    bool OpenTypeFamilyKind() const { return FontKind >= 4 && FontKind <= 7; }
};

using TReportFaces = std::vector<TReportFace>;

// The copy of a face for a report with settings' texts.
TReportFace ReportFaceOf(const catalogue::TFontItem& item, const TReportSettings& settings);

// The faces in report order: family name without regard to case in the user's locale, then
// weight, upright before italic, font kind, and file path as the name.
void SortReportFaces(TReportFaces& faces);

} // namespace printing
