/*
 * Adds to a JSON line the display texts and counts the catalogue shows for one face. It gets them
 * by building a catalogue face for the record and reading its details.
 */
#include "DetailsFields.h"

#include "FaceItemOfRecord.h"

#include "catalogue/FontItem.h"

namespace cli {

void AddDetailsFields(TJsonLine& line, const QString& file, const QString& secondFile,
                      const fontfile::TGeneralFontInfoItem& record, int faceIndex)
{
    const std::unique_ptr<catalogue::TFontItem> face = FaceItemOfRecord(file, secondFile, record, faceIndex);
    catalogue::TFontItem& item = *face;
    // The reference count is 1 only while ReadDetails runs, as the other commands do when reading
    // a face, and is back at 0 before the texts are taken.
    item.SetRefCount(1);
    item.ReadDetails();
    item.SetRefCount(0);

    line.String("TypeText", item.TypeText())
        .String("StatusText", item.StatusText())
        .String("WeightText", item.WeightText())
        .String("WidthText", item.WidthText())
        .String("EmbeddingText", item.EmbeddingText())
        .String("PanoseText", item.PanoseText())
        .String("VersionText", item.VersionText())
        .String("DisplayName", item.DisplayName())
        .Number("GlyphCount", item.GlyphCount())
        .Number("CharacterCount", item.CharacterCount())
        .Number("UnitsPerEm", item.UnitsPerEm());
}

} // namespace cli
