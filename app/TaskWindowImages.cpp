/*
 * Composes one row icon for the task window from the font lists' images. It draws on a transparent
 * strip kRowImagesWidth wide and 16 high: the type image first, then the state image when
 * StateImageIndex gives one, then the shortcut overlay on the type image's lower left.
 */
#include "app/TaskWindowImages.h"

#include "app/FontListIcons.h"
#include "catalogue/FontItem.h"

#include <QPainter>
#include <QPixmap>

namespace app {

namespace {

constexpr int kIconHeight = 16;

} // namespace

QIcon TaskRowIcon(const catalogue::TFontItem& face)
{
    // Laid out as the font lists lay out the start of their first column.
    QPixmap pixmap(kRowImagesWidth, kIconHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QPixmap& type = TypeImage(TypeImageIndex(face.FontKind()));
    // Centres vertically: a 12-pixel image starts at y = (16 - 12) / 2 = 2.
    painter.drawPixmap(4, (kIconHeight - type.height()) / 2, type);
    if (const int state = StateImageIndex(face); state >= 0) {
        const QPixmap& image = StateImage(state);
        painter.drawPixmap(14, (kIconHeight - image.height()) / 2, image);
    }
    if (face.ViaShortcut()) {
        const QPixmap& overlay = StateImage(kShortcutOverlayImage);
        // Aligns the overlay's bottom with the type image's bottom. For a 12-pixel type image and
        // an 8-pixel overlay, y = (16 + 12) / 2 - 8 = 6.
        painter.drawPixmap(2, (kIconHeight + type.height()) / 2 - overlay.height(), overlay);
    }
    // Ends painting before the pixmap is turned into an icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace app
