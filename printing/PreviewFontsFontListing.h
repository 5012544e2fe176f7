#pragma once

// The font listing: several faces a page, each with Line1 and, when set, Line2.

#include "PreviewFonts.h"

namespace printing {

class TPreviewFontsFontListing final : public TPreviewFonts {
public:
    using TPreviewFonts::TPreviewFonts;

    QString Title() const override { return QStringLiteral("Font Listing"); }
    int PageCount() const override;
    void Prepare() override;
    int FontsPerPage() const { return FFontsPerPage; }

protected:
    void DrawContent(QPainter& painter, int n, TDrawTarget target) override;

private:
    bool SecondLine() const;
    int FFontsPerPage = 1;
};

} // namespace printing
