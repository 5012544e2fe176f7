#include "CharacterImageCopy.h"

#include "CharacterFonts.h"
#include "CharacterPainting.h"

#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"
#include "support/WideMessageFrm.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace characters {

QSize CharacterImageSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {kDefaultImageWidth, kDefaultImageHeight};
    return {std::min(width, kMaximumImageSide), std::min(height, kMaximumImageSide)};
}

QImage CharacterImage(TCharacterFonts& fonts, const TCellCharacter& cell, const QSize& size, const QPalette& palette)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(palette.color(QPalette::Base));
    QPainter painter(&image);
    TCharacterDrawing drawing;
    drawing.GlyphIndex = cell.GlyphIndex;
    drawing.Code = cell.Code;
    drawing.Text = palette.color(QPalette::Text);
    drawing.Background = palette.color(QPalette::Base);
    drawing.Points = fonts.PreviewSize(std::min(size.width() * 25, size.height() * 30) / 65);
    DrawCharacter(painter, QRect(0, 0, size.width() - 1, size.height() - 1), fonts, drawing);
    return image;
}

void CopyCharacterImage(TCharacterFonts& fonts, const TCellCharacter& cell, const QPalette& palette)
{
    QSize size = CharacterImageSize(0, 0);
    try {
        auto& options = settings::TFontViewerRegistrySettings::Instance();
        size = CharacterImageSize(options.GetCharacterImageDimensionWidth(), options.GetCharacterImageDimensionHeight());
    } catch (const std::exception& error) {
        // Settings that cannot be read leave the default size.
        support::LogError(QStringLiteral("Reading the image size failed: %1").arg(QString::fromUtf8(error.what())));
    }
    const QImage image = CharacterImage(fonts, cell, size, palette);
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        support::WideMessageBox(
            QStringLiteral("Copy failed! Your system has not enough resources to copy the character as image "
                           "(dimension %1 x %2). Change the width and/ or height of the image (through Tools -> "
                           "Options -> Characters) and try again.")
                .arg(size.width())
                .arg(size.height()),
            support::TMessageKind::Error, support::TMessageButtons::OK);
        return;
    }
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    data->setImageData(image);
    QApplication::clipboard()->setMimeData(data);
}

} // namespace characters
