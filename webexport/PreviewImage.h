#pragma once

// The preview image of one face: the preview text drawn in the face on a bitmap of the
// image size.

#include "webexport/WebExportParameters.h"

#include <QImage>

namespace catalogue {
class TFontItem;
}

namespace webexport {

struct TPreviewImage {
    QImage Image;
    // False when no display font could be made for the face: the image then shows the face's
    // name in the interface font, so that the page has no broken image.
    bool DrawnInFace = false;
};

// Raises the face's reference count while it draws.
TPreviewImage RenderPreviewImage(catalogue::TFontItem& face, const TWebExportParameters& parameters);

} // namespace webexport
