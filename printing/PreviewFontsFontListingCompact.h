#pragma once

// The compact font listing: one line of each face, in two columns.

#include "PreviewFonts.h"

namespace printing {

class TPreviewFontsFontListingCompact final : public TPreviewFonts {
public:
    using TPreviewFonts::TPreviewFonts;

    QString Title() const override { return QStringLiteral("Compact Font Listing"); }
    int PageCount() const override;
    void Prepare() override;
    int FontsPerPage() const { return FFontsPerPage; }

protected:
    void DrawContent(QPainter& painter, int n, TDrawTarget target) override;

private:
    int FFontsPerPage = 2;
};

} // namespace printing
