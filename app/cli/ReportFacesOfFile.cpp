/*
 * Appends the report faces of one font file; a read that throws or finds no face is named on
 * standard error and adds nothing.
 */
#include "ReportFacesOfFile.h"

#include "FaceItemOfRecord.h"

#include "fontfile/FontFileFaces.h"

#include <QFile>
#include <QTextStream>

#include <exception>

namespace cli {

void AddReportFacesOfFile(const QString& file, const printing::TReportSettings& settings,
                          printing::TReportFaces& faces)
{
    fontfile::TFontReadRequest request;
    request.FirstFile = QFile::encodeName(file).toStdString();
    fontfile::TFontReadResult result;
    try {
        result = fontfile::ReadFontFileFaces(request);
    } catch (const std::exception& failure) {
        QTextStream(stderr) << file << ": " << QString::fromUtf8(failure.what()) << '\n';
        return;
    }
    if (result.Items.Empty()) {
        QTextStream(stderr) << file << ": No font face could be read from this file.\n";
        return;
    }
    const QString secondFile = QFile::decodeName(QByteArray::fromStdString(request.SecondFile));
    // Each face is built with its index in the file and the second file found in the request after
    // the read. Its count stays at one while its details are read and copied.
    for (std::size_t i = 0; i < result.Items.Count(); ++i) {
        const auto face = FaceItemOfRecord(file, secondFile, result.Items[i], static_cast<int>(i));
        face->SetRefCount(1);
        face->ReadDetails();
        faces.push_back(printing::ReportFaceOf(*face, settings));
        face->SetRefCount(0);
    }
}

} // namespace cli
