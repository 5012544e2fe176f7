#pragma once

// The faces of a font file as a report copies them, read as the Browse list reads them.

#include "printing/ReportFace.h"

#include <QString>

namespace cli {

// Appends the file's faces; a file that cannot be read is named on standard error.
void AddReportFacesOfFile(const QString& file, const printing::TReportSettings& settings,
                          printing::TReportFaces& faces);

} // namespace cli
