/*
 * Builds the report object for a kind, moving the faces into it and passing the settings.
 */
#include "ReportFactory.h"

#include "PreviewFontsCharacterGrid.h"
#include "PreviewFontsFontInformation.h"
#include "PreviewFontsFontListing.h"
#include "PreviewFontsFontListingCompact.h"

namespace printing {

std::unique_ptr<TPreviewFonts> CreateReport(TReportKind kind, TReportFaces faces, const TReportSettings& settings)
{
    switch (kind) {
    case TReportKind::CharacterSet:
        return std::make_unique<TPreviewFontsCharacterGrid>(std::move(faces), settings);
    case TReportKind::FontListing:
        return std::make_unique<TPreviewFontsFontListing>(std::move(faces), settings);
    case TReportKind::CompactFontListing:
        return std::make_unique<TPreviewFontsFontListingCompact>(std::move(faces), settings);
    case TReportKind::FontInformation:
        // FontInformation breaks out to the return below, as does any value outside the enum, so
        // every kind yields a report.
        break;
    }
    return std::make_unique<TPreviewFontsFontInformation>(std::move(faces), settings);
}

} // namespace printing
