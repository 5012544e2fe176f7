#pragma once

// A font report: its faces in report order, the page's content rectangle, and the drawing of
// page n onto a page canvas in canvas units (hundredths of a millimetre, the origin at the
// paper's top left corner). The preview and the printer differ only in the painter's device
// and in how characters are drawn.

#include "ReportFace.h"
#include "ReportFaceFonts.h"
#include "ReportSettings.h"

#include <QDateTime>
#include <QRect>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QPainter;

namespace characters {
class TFontCharacterMappings;
}

namespace printing {

enum class TDrawTarget {
    Preview,  // characters as text; dates are the report's creation time
    Printer,  // characters by glyph index; dates are the time of printing
};

class TPreviewFonts {
public:
    TPreviewFonts(TReportFaces faces, TReportSettings settings);
    virtual ~TPreviewFonts();
    TPreviewFonts(const TPreviewFonts&) = delete;
    TPreviewFonts& operator=(const TPreviewFonts&) = delete;

    virtual QString Title() const = 0;
    // The pages known so far; final once PageCountFinal says so.
    virtual int PageCount() const = 0;
    // Computes the layout and the page count for the current page rectangle.
    virtual void Prepare() = 0;
    // Stops any background work of the report; it is not drawn afterwards.
    virtual void Stop() {}

    // The paper in canvas units; the content rectangle is the paper less the margins.
    void SetPageRect(const QRect& paper);
    const QRect& PageRect() const { return FPageRect; }
    const QRect& ContentRect() const { return FContentRect; }

    // Draws page n (1-based) with its header and footer; a page outside 1 to the page count
    // is not drawn. The faces of the previous page are released first.
    void DrawPage(QPainter& painter, int n, TDrawTarget target);

    bool PageCountFinal() const { return FPageCountFinal.load(); }
    // Called on the main thread while the page count grows, and once it is final.
    std::function<void(int)> OnPageCount;
    std::function<void()> OnPageCountFinal;

    const QDateTime& Created() const { return FCreated; }
    const TReportFaces& Faces() const { return FFaces; }
    const TReportSettings& Settings() const { return FSettings; }
    int FacesInUse() const { return FFonts.FacesInUse(); }

protected:
    virtual void DrawContent(QPainter& painter, int n, TDrawTarget target) = 0;

    // The face's name and file in a band at the content's top; answers the content left
    // below it (the bottom raised by 2 mm).
    QRect DrawTitleBlock(QPainter& painter, const TReportFace& face, QRect content) const;
    // A character in a cell: as text centred in the preview, by glyph (or code) centred
    // horizontally at topOffset on paper. Nothing for a code of 0 or less.
    void DrawCellCharacter(QPainter& painter, const platform::TDisplayFont* font, const QRect& cell,
                           std::int32_t glyph, std::int32_t code, int topOffset, TDrawTarget target) const;
    // The character mappings of face number index, read on first use for each face.
    const characters::TFontCharacterMappings& Mappings(int index);
    TReportFaceFonts& Fonts() { return FFonts; }
    void SetPageCountFinal(bool final) { FPageCountFinal.store(final); }

private:
    void DrawHeaderAndFooter(QPainter& painter, int n, TDrawTarget target) const;

    TReportFaces FFaces;
    TReportSettings FSettings;
    QRect FPageRect;
    QRect FContentRect;
    QDateTime FCreated;
    TReportFaceFonts FFonts;
    std::unique_ptr<characters::TFontCharacterMappings> FMappings;
    int FMappingsFace = -1;
    std::atomic<bool> FPageCountFinal{false};
};

// The height of the measuring text of character cells in a font, canvas units.
int MeasuringTextHeight(const platform::TDisplayFont& font);

// Character mappings of a face read through its own display font, as the grid reads them.
void LoadReportMappings(const TReportFace& face, characters::TFontCharacterMappings& mappings);

} // namespace printing
