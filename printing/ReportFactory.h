#pragma once

// The report of a kind over faces.

#include "PreviewFonts.h"

#include <memory>

namespace printing {

std::unique_ptr<TPreviewFonts> CreateReport(TReportKind kind, TReportFaces faces, const TReportSettings& settings);

} // namespace printing
