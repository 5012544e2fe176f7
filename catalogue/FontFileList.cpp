/*
 * Reads the faces of a font file into a TFontFileItem and keeps the items in a map keyed by path.
 * ReadFaces first tries a kept read, then a shelved one, then the file readers. It keeps any new
 * read for next time and converts each result record into a TFontInfoItem. TFontFileList owns its
 * items: Add and Insert never replace one, and Rename and Take move one out of its slot.
 */
#include "FontFileList.h"

#include "catalogue/KeptFontReads.h"

#include "FontEnumList.h"

#include "fontfile/FontFileFaces.h"
#include "platform/FontFileReadShelf.h"
#include "platform/PathBytes.h"
#include "support/LoggerUnit.h"

#include <QFile>

namespace catalogue {

namespace {

// Byte for byte: a name that is not UTF-8 reaches the reader unchanged.
std::string LocalName(const QString& path)
{
    return platform::EncodePath(path).toStdString();
}

QString FromLocalName(const std::string& name)
{
    return platform::DecodePath(QByteArray::fromStdString(name));
}

// Undecided, and any value not listed, become the Unknown hint.
fontfile::TFontKindHint KindHintOf(std::uint8_t typeHint)
{
    switch (typeHint) {
    case FileTypeHint::SfntOrBitmap:
        return fontfile::TFontKindHint::SfntOrBitmap;
    case FileTypeHint::Type1Pair:
        return fontfile::TFontKindHint::Type1;
    default:
        return fontfile::TFontKindHint::Unknown;
    }
}

} // namespace

void TFontFileItem::ReadFaces()
{
    fontfile::TFontReadRequest request;
    request.FirstFile = LocalName(FFontFile);
    request.SecondFile = LocalName(FSecondFile);
    request.KindHint = KindHintOf(FTypeHint);
    // A copy of the request as built. request itself goes on to the lookups, and its SecondFile is
    // read back below.
    const fontfile::TFontReadRequest asked = request;
    std::optional<fontfile::TFontReadResult> earlier = KeptFontRead(request);
    if (!earlier) {
        earlier = platform::TakeShelvedFontRead(request);
        if (!earlier)
            earlier = fontfile::ReadFontFileFaces(request);
        // Only a fresh read is stored; one taken from the kept reads is not stored again.
        KeepFontRead(asked, request, *earlier);
    }
    const fontfile::TFontReadResult& result = *earlier;
    // An outline file found by the read is taken only when the item had none.
    if (FSecondFile.isEmpty() && !request.SecondFile.empty())
        FSecondFile = FromLocalName(request.SecondFile);

    std::vector<TFontInfoItem> faces;
    faces.reserve(result.Items.Count());
    for (std::size_t i = 0; i < result.Items.Count(); ++i) {
        const fontfile::TGeneralFontInfoItem& record = result.Items[i];
        TFontInfoItem face;
        face.FullName = QString::fromStdU16String(record.FaceFullName());
        face.RegistryName = QString::fromStdU16String(record.RegistryName());
        face.FamilyName = QString::fromStdU16String(record.FamilyName());
        face.StyleName = QString::fromStdU16String(record.StyleName());
        face.Weight = record.WeightClass();
        face.Italic = record.Italic();
        face.GdiTypeBits = record.GdiTypeBits();
        face.FontKind = record.FontKind();
        // A collection member's index is its position in the result; other kinds keep -1.
        if (face.FontKind == fontfile::FontKind::TrueTypeCollection)
            face.FaceIndex = static_cast<int>(i);
        faces.push_back(std::move(face));
    }
    // The faces replace the earlier ones whole.
    FFaces = std::move(faces);
}

TFontFileItem* TFontFileList::Find(const QString& path) const
{
    const auto found = FItems.find(path);
    return found == FItems.end() ? nullptr : found->second.get();
}

TFontFileItem& TFontFileList::Add(const QString& fontFile, const QString& secondFile, std::uint8_t typeHint)
{
    // operator[] makes an empty slot for a new path. A filled slot is logged and answered as it
    // is, and the new file names and hint are ignored.
    auto& slot = FItems[fontFile];
    if (slot) {
        support::LogGeneral(QStringLiteral("IndexOf(Filename) >= 0 ") + fontFile);
        return *slot;
    }
    slot = std::make_unique<TFontFileItem>(fontFile, secondFile, typeHint);
    return *slot;
}

TFontFileItem& TFontFileList::Insert(const QString& path, std::unique_ptr<TFontFileItem> item)
{
    auto& slot = FItems[path];
    // When the path is taken, the item passed in is destroyed when the function returns.
    if (slot) {
        support::LogGeneral(QStringLiteral("IndexOf(Filename) >= 0 ") + path);
        return *slot;
    }
    slot = std::move(item);
    return *slot;
}

QStringList TFontFileList::Paths() const
{
    QStringList paths;
    // The paths come out in the map's order, which is QString's ordering, not insertion order.
    paths.reserve(Count());
    for (const auto& entry : FItems)
        paths << entry.first;
    return paths;
}

bool TFontFileList::Rename(const QString& oldPath, const QString& newPath)
{
    auto found = FItems.find(oldPath);
    // Renaming a path to itself is allowed and just re-files the item.
    if (found == FItems.end() || (oldPath != newPath && FItems.count(newPath) != 0))
        return false;
    // The item is moved out before the entry is erased, so it survives the erase.
    std::unique_ptr<TFontFileItem> item = std::move(found->second);
    FItems.erase(found);
    item->SetFontFile(newPath);
    FItems[newPath] = std::move(item);
    return true;
}

bool TFontFileList::Remove(const QString& path)
{
    return FItems.erase(path) != 0;
}

std::unique_ptr<TFontFileItem> TFontFileList::Take(const QString& path)
{
    const auto found = FItems.find(path);
    if (found == FItems.end())
        return nullptr;
    std::unique_ptr<TFontFileItem> item = std::move(found->second);
    FItems.erase(found);
    return item;
}

void TFontFileList::DeleteRemoved()
{
    // Only items whose status is Removed are dropped.
    std::erase_if(FItems, [](const auto& entry) { return entry.second->Status() == EnumStatus::Removed; });
}

} // namespace catalogue
