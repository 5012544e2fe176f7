/*
 * Renders the preview bitmap for one face: a filled background, then the expanded preview text
 * drawn centred in the face inside a margin-reduced area. When the face cannot draw, the face's
 * display name is drawn instead in the fallback font at 70% of the size, so the image is never
 * left blank.
 */
#include "PreviewImage.h"

#include "catalogue/DisplaySettings.h"
#include "catalogue/FontItem.h"
#include "catalogue/FontItemTexts.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace webexport {

TPreviewImage RenderPreviewImage(catalogue::TFontItem& face, const TWebExportParameters& parameters)
{
    TPreviewImage result;
    // Width and height are at least 1, so a zero or negative setting still gives a valid image.
    const int width = std::max(1, parameters.ImageWidth);
    const int height = std::max(1, parameters.ImageHeight);
    result.Image = QImage(width, height, QImage::Format_RGB32);
    result.Image.fill(parameters.ImageBackground);

    // The bitmap less 2 pixels left and right and 1 top and bottom, moved right by the margin.
    const QRect area(2 + parameters.ImageLeftMargin, 1, width - 4 - parameters.ImageLeftMargin, height - 2);
    // Placeholders in the preview text are replaced with this face's values.
    const QString text = catalogue::ExpandFontPlaceholders(parameters.ImageText, face);
    QPainter painter(&result.Image);
    painter.setPen(QColor(parameters.ImageForeground));
    painter.setBrush(QColor(parameters.ImageForeground));
    // A narrow image can leave no area; for example width 4 with margin 0 gives width 0, and then
    // nothing is drawn.
    if (area.width() > 0 && area.height() > 0)
        result.DrawnInFace = face.DrawTextCentred(painter, area, text, parameters.ImageFontSize);
    if (!result.DrawnInFace && area.width() > 0 && area.height() > 0) {
        QFont fallback(catalogue::PreviewFallbackFontName());
        // 70% of the font size, rounded and at least 1: 36 becomes 25.2, then 25.
        fallback.setPixelSize(std::max(1, static_cast<int>(std::lround(parameters.ImageFontSize * 0.7))));
        painter.setFont(fallback);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, face.DisplayName());
    }
    return result;
}

} // namespace webexport
