#pragma once

// Preview images as GIF through giflib: the colours reduced to one palette of at most 256
// entries (the background colour keeps an entry of its own, so that it can be the
// transparent one), a comment extension, and the smallest colour table that holds them.

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>

#include <optional>

namespace webexport {

struct TGifOptions {
    QRgb Background = qRgb(255, 255, 255);
    bool Transparent = false;  // the background colour is the transparent colour
    QString Comment;           // written as UTF-8; none when empty
};

// The GIF file of image, or nothing with error set when giflib refused.
std::optional<QByteArray> EncodeGif(const QImage& image, const TGifOptions& options, QString& error);

} // namespace webexport
