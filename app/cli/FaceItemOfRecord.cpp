/*
 * Turns one face record from the font reader into a catalogue face. The face is made with the
 * record's family name, and its full, style and registry names, weight, italic flag, type bits,
 * kind and both file paths are copied across. The export, character and details commands all build
 * their faces through it.
 */
#include "FaceItemOfRecord.h"

namespace cli {

void FillFaceItem(catalogue::TFontItem& item, const QString& file, const QString& secondFile,
                  const fontfile::TGeneralFontInfoItem& record)
{
    item.SetFullName(QString::fromStdU16String(record.FaceFullName()));
    item.SetStyleName(QString::fromStdU16String(record.StyleName()));
    item.SetRegistryName(QString::fromStdU16String(record.RegistryName()));
    item.SetWeight(record.WeightClass());
    item.SetItalic(record.Italic());
    item.SetGdiTypeBits(record.GdiTypeBits());
    item.SetFontKind(record.FontKind());
    item.SetFontFile(file);
    item.SetSecondFile(secondFile);
}

std::unique_ptr<catalogue::TFontItem> FaceItemOfRecord(const QString& file, const QString& secondFile,
                                                       const fontfile::TGeneralFontInfoItem& record, int faceIndex)
{
    auto item = std::make_unique<catalogue::TFontItem>(QString::fromStdU16String(record.FamilyName()), false);
    FillFaceItem(*item, file, secondFile, record);
    // Members of a collection come in file order; other files hold one face or name it.
    if (record.FontKind() == fontfile::FontKind::TrueTypeCollection)
        item->SetFaceIndex(faceIndex);
    return item;
}

} // namespace cli
