/*
 * Reads every face of one font file and builds a catalogue face for each. It loads that face's
 * character mappings and passes the record, index, kind and mappings to the caller's visitor, one
 * face at a time. The mappings live only for the visitor's call, so the visitor must not keep the
 * references in TFaceCharacters.
 */
#include "FaceCharacters.h"

#include "FaceItemOfRecord.h"

#include "catalogue/FontItemCharacters.h"
#include "fontfile/FontFileFaces.h"

#include <QFile>

#include <exception>

namespace cli {

bool ForEachFaceCharacters(const QString& file, const std::function<void(const TFaceCharacters&)>& visit,
                           QString& error)
{
    fontfile::TFontReadRequest request;
    // No Type 1 metrics pairing is done here, unlike the export's reader; SecondFile is whatever
    // the reader sets.
    request.FirstFile = QFile::encodeName(file).toStdString();
    fontfile::TFontReadResult result;
    try {
        result = fontfile::ReadFontFileFaces(request);
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
        return false;
    }
    // Only an empty result is an error; records of any kind, unreadable ones included, are still
    // visited.
    if (result.Items.Empty()) {
        error = QStringLiteral("No font face could be read from this file.");
        return false;
    }
    const QString secondFile = QFile::decodeName(QByteArray::fromStdString(request.SecondFile));
    for (std::size_t i = 0; i < result.Items.Count(); ++i) {
        const fontfile::TGeneralFontInfoItem& record = result.Items[i];
        const auto face = FaceItemOfRecord(file, secondFile, record, static_cast<int>(i));
        // Referenced as the selected font is: its files held and privately loaded.
        face->SetRefCount(1);
        face->ReadDetails();
        characters::TFontCharacterMappings mappings;
        catalogue::LoadCharacterMappings(face.get(), mappings);
        // The count drops back to 0 after the mappings are filled into the local object, so the
        // visit sees mappings already loaded.
        face->SetRefCount(0);
        visit({record, static_cast<int>(i), face->FontKind(), mappings});
    }
    return true;
}

} // namespace cli
