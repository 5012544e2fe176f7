#include "ReportFaceFonts.h"

#include "ReportFace.h"

#include "platform/FontEngine.h"

namespace printing {

TReportFaceFonts::TReportFaceFonts() = default;
TReportFaceFonts::~TReportFaceFonts() = default;

std::unique_ptr<platform::TDisplayFont> CreateReportFont(const TReportFace& face, int emUnits)
{
    // The canvas unit is the font's pixel: the page's transform takes it to the device.
    platform::TLogicalFont logical = face.Logical;
    logical.Height = -emUnits;
    try {
        return platform::FontEngine().CreateDisplayFont(logical, face.Location);
    } catch (...) {
        // A damaged file is a face that cannot be drawn; the report goes on.
        return nullptr;
    }
}

const platform::TDisplayFont* TReportFaceFonts::Font(const TReportFace& face, int emUnits)
{
    const auto key = std::make_pair(&face, emUnits);
    auto found = FFonts.find(key);
    if (found == FFonts.end())
        found = FFonts.emplace(key, CreateReportFont(face, emUnits)).first;
    return found->second.get();
}

void TReportFaceFonts::Release()
{
    FFonts.clear();
}

} // namespace printing
