#pragma once

// The faces a page draws with: display fonts made at canvas-unit sizes and kept until the
// next page begins, so that every face drawn on a page stays open while the page is drawn.

#include <map>
#include <memory>
#include <utility>

#include "platform/FontEngine.h"
#include "platform/PrintableFont.h"

#include <QRawFont>

#include <mutex>

namespace printing {

struct TReportFace;

// A face's display font that, on paper, draws through a font the PDF writer and the printer
// can embed, when there is one; measurements always come from the display font, so that the
// preview and the paper are laid out alike.
class TReportFont final : public platform::TDisplayFont {
public:
    // printable: where the paper's fonts come from; none on the screen.
    TReportFont(std::unique_ptr<platform::TDisplayFont> font, const TReportFace& face, int emUnits,
                platform::TPrintableFonts* printable);

    std::optional<QByteArray> FontData(std::string_view tag) const override { return FFont->FontData(tag); }
    std::optional<std::uint32_t> FontDataSize(std::string_view tag) const override { return FFont->FontDataSize(tag); }
    platform::TTextMetrics TextMetrics() const override { return FFont->TextMetrics(); }
    bool DrawText(QPainter& painter, const QPointF& origin, const QString& text) const override;
    double TextWidth(const QString& text) const override { return FFont->TextWidth(text); }
    bool DrawGlyph(QPainter& painter, const QPointF& origin, unsigned glyphIndex) const override;
    double GlyphWidth(unsigned glyphIndex) const override { return FFont->GlyphWidth(glyphIndex); }
    QString FontFile() const override { return FFont->FontFile(); }
    int FaceIndex() const override { return FFont->FaceIndex(); }

private:
    const QRawFont& Printable() const;

    std::unique_ptr<platform::TDisplayFont> FFont;
    int FWeight;
    bool FItalic;
    int FEmUnits;
    platform::TPrintableFonts* FPrintableFonts;
    mutable std::once_flag FPrintableOnce;
    mutable QRawFont FPrintable;
};

class TReportFaceFonts {
public:
    TReportFaceFonts();
    ~TReportFaceFonts();
    TReportFaceFonts(const TReportFaceFonts&) = delete;
    TReportFaceFonts& operator=(const TReportFaceFonts&) = delete;

    // The face at an em height of emUnits canvas units; none when it cannot be drawn.
    const platform::TDisplayFont* Font(const TReportFace& face, int emUnits);
    // Releases every face of the previous page; the next page goes on paper or to the screen.
    void Release(bool paper);
    int FacesInUse() const { return static_cast<int>(FFonts.size()); }

private:
    // Declared first: the fonts it hands out go before it.
    platform::TPrintableFonts FPrintableFonts;
    std::map<std::pair<const TReportFace*, int>, std::unique_ptr<TReportFont>> FFonts;
    bool FPaper = false;
};

// A display font of the face with the em height in canvas units, made afresh.
std::unique_ptr<platform::TDisplayFont> CreateReportFont(const TReportFace& face, int emUnits);

} // namespace printing
