#pragma once

// The information sheet: one page per face with its names and values, the ASCII characters in
// a table, and a line and a paragraph at eleven sizes.

#include "PreviewFonts.h"

namespace printing {

class TPreviewFontsFontInformation final : public TPreviewFonts {
public:
    using TPreviewFonts::TPreviewFonts;

    QString Title() const override { return QStringLiteral("Font Information"); }
    int PageCount() const override { return static_cast<int>(Faces().size()); }
    void Prepare() override { SetPageCountFinal(true); }

protected:
    void DrawContent(QPainter& painter, int n, TDrawTarget target) override;

private:
    int DrawInformationRows(QPainter& painter, int faceIndex, const QRect& content);
    int DrawAsciiTable(QPainter& painter, int faceIndex, const QRect& content, TDrawTarget target);
    void DrawSizes(QPainter& painter, const TReportFace& face, const QRect& content);
};

} // namespace printing
