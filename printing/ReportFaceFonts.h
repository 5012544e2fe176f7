#pragma once

// The faces a page draws with: display fonts made at canvas-unit sizes and kept until the
// next page begins, so that every face drawn on a page stays open while the page is drawn.

#include <map>
#include <memory>
#include <utility>

namespace platform {
class TDisplayFont;
}

namespace printing {

struct TReportFace;

class TReportFaceFonts {
public:
    TReportFaceFonts();
    ~TReportFaceFonts();
    TReportFaceFonts(const TReportFaceFonts&) = delete;
    TReportFaceFonts& operator=(const TReportFaceFonts&) = delete;

    // The face at an em height of emUnits canvas units; none when it cannot be drawn.
    const platform::TDisplayFont* Font(const TReportFace& face, int emUnits);
    // Releases every face of the previous page.
    void Release();
    int FacesInUse() const { return static_cast<int>(FFonts.size()); }

private:
    std::map<std::pair<const TReportFace*, int>, std::unique_ptr<platform::TDisplayFont>> FFonts;
};

// A display font of the face with the em height in canvas units, made afresh.
std::unique_ptr<platform::TDisplayFont> CreateReportFont(const TReportFace& face, int emUnits);

} // namespace printing
