#pragma once

// A small schematic page of each report kind, for the Print Options dialog.

#include "printing/ReportSettings.h"

#include <QPixmap>

namespace printing {

QPixmap ReportSamplePicture(TReportKind kind);

} // namespace printing
