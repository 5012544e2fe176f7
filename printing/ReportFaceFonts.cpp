/*
 * Makes and caches the fonts a report page draws with. Font looks a font up by the face's address
 * and em size, makes it through CreateReportFont on first use and wraps it in a TReportFont. A
 * face that fails to open is cached as null, so it is not tried again on that page. Release
 * empties the cache and decides whether fonts made afterwards get the printable-font source, so it
 * must run before each page with that page's target.
 */
#include "ReportFaceFonts.h"

#include "ReportFace.h"

#include "platform/FontEngine.h"
#include "platform/PrintableFont.h"

#include <QGlyphRun>
#include <QPainter>

namespace printing {

TReportFaceFonts::TReportFaceFonts() = default;
TReportFaceFonts::~TReportFaceFonts() = default;

std::unique_ptr<platform::TDisplayFont> CreateReportFont(const TReportFace& face, int emUnits)
{
    // The canvas unit is the font's pixel: the page's transform takes it to the device.
    platform::TLogicalFont logical = face.Logical;
    // The face's description is copied, so the shared TReportFace keeps its own height; the copy's
    // height becomes -emUnits, e.g. -1000 for an em of 1000 canvas units.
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
    // Keyed by the face's address: the face must not move in its vector while its fonts are
    // cached, and two faces with equal contents are separate entries.
    const auto key = std::make_pair(&face, emUnits);
    auto found = FFonts.find(key);
    if (found == FFonts.end()) {
        auto font = CreateReportFont(face, emUnits);
        // A null entry is stored as well, so a face that cannot be drawn answers null until
        // Release without the file being opened again. Fonts made after Release(true) get the
        // printable source; on the screen they draw only with the display font.
        found = FFonts.emplace(key, font ? std::make_unique<TReportFont>(std::move(font), face, emUnits,
                                                                        FPaper ? &FPrintableFonts : nullptr) : nullptr)
                    .first;
    }
    return found->second.get();
}

void TReportFaceFonts::Release(bool paper)
{
    // Clearing destroys every TReportFont of the previous page, so pointers handed out by Font are
    // invalid from here on.
    FFonts.clear();
    FPaper = paper;
}

TReportFont::TReportFont(std::unique_ptr<platform::TDisplayFont> font, const TReportFace& face, int emUnits,
                         platform::TPrintableFonts* printable)
    : FFont(std::move(font)), FWeight(face.Weight), FItalic(face.Italic), FEmUnits(emUnits), FPrintableFonts(printable)
{
}

const QRawFont& TReportFont::Printable() const
{
    // call_once lets the first caller fetch the raw font while any other thread waits, so
    // concurrent draws of one font share a single lookup. Without a source FPrintable stays a
    // default QRawFont, which is invalid, and drawing falls back to the display font.
    std::call_once(FPrintableOnce, [this] {
        if (FPrintableFonts)
            FPrintable = FPrintableFonts->RawFont(*FFont, FWeight, FItalic, FEmUnits);
    });
    return FPrintable;
}

bool TReportFont::DrawText(QPainter& painter, const QPointF& origin, const QString& text) const
{
    const QRawFont& raw = Printable();
    if (!raw.isValid())
        return FFont->DrawText(painter, origin, text);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    // Glyph 0 marks a character the printable font lacks; the whole line then goes through the
    // display font rather than drawing with gaps.
    if (glyphs.contains(0u))
        return FFont->DrawText(painter, origin, text);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    // The display font's advances, so that the line is as long as it was measured.
    QPointF pen(0, 0);
    // Positions add up the display font's widths: glyphs 500 and 300 wide start at x 0 and 500.
    for (const quint32 glyph : glyphs) {
        positions.append(pen);
        pen.rx() += FFont->GlyphWidth(glyph);
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(origin, run);
    return true;
}

bool TReportFont::DrawGlyph(QPainter& painter, const QPointF& origin, unsigned glyphIndex) const
{
    const QRawFont& raw = Printable();
    if (!raw.isValid())
        return FFont->DrawGlyph(painter, origin, glyphIndex);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes({glyphIndex});
    run.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(origin, run);
    return true;
}

} // namespace printing
