/*
 * Helpers for the web export tests: catalogue faces built the way the folder scan builds them, a
 * freshly emptied scratch folder per test, whole-file reads and writes, and in-memory GIF decoding
 * with giflib. Face(TFaceSpec) fills every name field, and Face(QString) is the shorthand with
 * everything else empty or default. DecodeGif gives giflib a read callback over a QByteArray. It
 * copies the first image's size, palette, pixels, transparency and comments into a TDecodedGif,
 * then closes the giflib handle.
 */
#pragma once

// Faces, folders and GIF decoding for the web export tests.

#include "catalogue/FontItem.h"
#include "webexport/ExportFaces.h"

#include "IsolatedEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gif_lib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace webexporttest {

// Tests that draw a face depend on DejaVu Sans being at this fixed path.
inline QString DejaVuSans() { return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); }

// A fresh, empty folder below the scratch folder.
inline QString FreshFolder(const QString& name)
{
    // The folder lies below the global IsolatedEnvironment scratch folder. Removing it first drops
    // whatever an earlier run with the same name left.
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QLatin1Char('/') + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which then shows up as a failed content
    // check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // If the file cannot be opened, nothing is written and nothing is reported.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

struct TFaceSpec {
    QString Family;
    QString Copyright;
    QString Trademark;
    QString Vendor;
    QString VendorUrl;
    QString Designer;
    QString DesignerUrl;
    QString File;  // a font file to draw from; none: the face cannot be drawn
    int Weight = 400;
    bool Italic = false;
};

// A TrueType face as the folder scan makes it, regular, with the names given.
inline std::unique_ptr<catalogue::TFontItem> Face(const TFaceSpec& spec)
{
    auto face = std::make_unique<catalogue::TFontItem>(spec.Family, false);
    face->SetFullName(spec.Family);
    face->SetStyleName(QStringLiteral("Regular"));
    face->SetWeight(spec.Weight);
    face->SetItalic(spec.Italic);
    face->SetGdiTypeBits(4);
    face->SetFontKind(5);
    face->SetOS2Read(true);
    face->SetOS2Regular(true);
    face->SetFontFile(spec.File);
    // The name-table strings are stored as UTF-16; empty spec fields stay empty, and the version
    // is always "Version 1.00".
    fontfile::TAdditionalFontNameInfo names;
    names.Copyright = spec.Copyright.toStdU16String();
    names.Trademark = spec.Trademark.toStdU16String();
    names.Manufacturer = spec.Vendor.toStdU16String();
    names.VendorURL = spec.VendorUrl.toStdU16String();
    names.Designer = spec.Designer.toStdU16String();
    names.DesignerURL = spec.DesignerUrl.toStdU16String();
    names.Version = u"Version 1.00";
    face->SetNameInfo(names);
    return face;
}

inline std::unique_ptr<catalogue::TFontItem> Face(const QString& family)
{
    // Every string other than the family is empty, and weight and italic keep their defaults.
    return Face(TFaceSpec{family, {}, {}, {}, {}, {}, {}, {}});
}

// What a GIF file holds, read back with giflib.
struct TDecodedGif {
    int Width = 0;
    int Height = 0;
    int TransparentIndex = -1;
    std::vector<GifColorType> Palette;
    std::vector<GifByteType> Pixels;
    std::string Comment;
};

inline std::optional<TDecodedGif> DecodeGif(const QByteArray& bytes)
{
    // TSource is the read position within the bytes; giflib passes it back to the callback as
    // UserData.
    struct TSource {
        const QByteArray* Bytes;
        qsizetype At = 0;
    } source{&bytes};
    auto read = [](GifFileType* gif, GifByteType* into, int length) -> int {
        auto* src = static_cast<TSource*>(gif->UserData);
        // The read is clamped to what remains, so a read past the end returns a short count
        // instead of copying beyond the buffer.
        const qsizetype n = std::min<qsizetype>(length, src->Bytes->size() - src->At);
        std::memcpy(into, src->Bytes->constData() + src->At, static_cast<size_t>(n));
        src->At += n;
        return static_cast<int>(n);
    };
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read, &error);
    if (!gif)
        return std::nullopt;
    // DGifSlurp reads every image, but only the first is used. A file with no image is refused,
    // and the handle is closed on this failure path too.
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        DGifCloseFile(gif, &error);
        return std::nullopt;
    }
    TDecodedGif result;
    result.Width = gif->SWidth;
    result.Height = gif->SHeight;
    const SavedImage& image = gif->SavedImages[0];
    // The image's local colour map takes precedence over the global one.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (map)
        result.Palette.assign(map->Colors, map->Colors + map->ColorCount);
    // The raster covers the image descriptor's width times height, which can differ from the
    // screen size stored in Width and Height.
    result.Pixels.assign(image.RasterBits, image.RasterBits + image.ImageDesc.Width * image.ImageDesc.Height);
    GraphicsControlBlock control{};
    // The graphics control block of image 0 supplies the transparent entry. If the call fails, the
    // default of -1 stays.
    if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK)
        result.TransparentIndex = control.TransparentColor;
    // Comment blocks are collected from the file level first and then from the first image, and
    // appended in that order.
    auto collectComments = [&](const ExtensionBlock* blocks, int count) {
        for (int i = 0; i < count; ++i)
            if (blocks[i].Function == COMMENT_EXT_FUNC_CODE)
                result.Comment.append(reinterpret_cast<const char*>(blocks[i].Bytes), static_cast<size_t>(blocks[i].ByteCount));
    };
    collectComments(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    collectComments(image.ExtensionBlocks, image.ExtensionBlockCount);
    // Everything needed has already been copied, since closing the handle frees the saved images.
    DGifCloseFile(gif, &error);
    return result;
}

} // namespace webexporttest
