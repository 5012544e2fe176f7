/*
 * Builds display fonts from font bytes through FreeType. TFreeTypeDisplayFont owns one opened face
 * set to a pixel size and answers table data, metrics, widths and drawing for it. Table reads use
 * FT_Load_Sfnt_Table, limited by the file's size. For a collection member, the whole-font request
 * is rebuilt as a standalone sfnt by MemberSfnt, and MemberSfntSize computes that size without
 * copying. Device-pixel painters get the face's own glyph images, and other painters get a
 * QRawFont loaded lazily from the same bytes.
 */
#include "FontEngineFreeType.h"

#include "FreeTypeGlyphs.h"
#include "Type1DisplayFont.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <limits>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Shorter tags are padded with spaces and longer ones are cut to four characters, so "cvt" becomes
// "cvt " and an empty tag becomes four spaces.
FT_ULong TagOf(std::string_view tag)
{
    char text[4] = {' ', ' ', ' ', ' '};
    std::copy_n(tag.begin(), std::min<std::size_t>(tag.size(), 4), text);
    return FT_MAKE_TAG(text[0], text[1], text[2], text[3]);
}

// The first call, with a null buffer, only asks for the length, so an oversized table is refused
// before anything is allocated. A zero-length table comes back as an empty array without a second
// read.
std::optional<QByteArray> LoadTable(FT_Face face, FT_ULong tag, qsizetype limit)
{
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0)
        return std::nullopt;
    if (length > static_cast<FT_ULong>(limit))
        return std::nullopt;
    QByteArray table(static_cast<qsizetype>(length), Qt::Uninitialized);
    if (length > 0
        && FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(table.data()), &length) != 0)
        return std::nullopt;
    return table;
}

// Writes big-endian, the byte order of every sfnt field.
void PutUInt16(QByteArray& out, quint32 value)
{
    out.append(static_cast<char>((value >> 8) & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
}

void PutUInt32(QByteArray& out, quint32 value)
{
    PutUInt16(out, value >> 16);
    PutUInt16(out, value & 0xFFFF);
}

// Sums big-endian 32-bit words, wrapping modulo 2^32. A short tail is padded with zeros, so the
// bytes 00 01 02 count as the word 0x00010200.
quint32 TableChecksum(const QByteArray& table)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        quint32 word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < table.size() ? static_cast<quint8>(table[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

// One member of a collection as a font file of its own, made of the member's tables.
QByteArray MemberSfnt(FT_Face face, qsizetype limit)
{
    // The cap bounds the table directory. No tables, or more than 1024, gives an empty array.
    constexpr FT_ULong kMaxTables = 1024;
    FT_ULong count = 0;
    if (FT_Sfnt_Table_Info(face, 0, nullptr, &count) != 0 || count == 0 || count > kMaxTables)
        return {};
    struct TEntry {
        FT_ULong Tag = 0;
        QByteArray Data;
    };
    std::vector<TEntry> entries;
    for (FT_UInt i = 0; i < count; ++i) {
        FT_ULong tag = 0;
        FT_ULong length = 0;
        // Tables whose info or data cannot be read, or that exceed the limit, are left out, so the
        // directory holds only loaded tables.
        if (FT_Sfnt_Table_Info(face, i, &tag, &length) != 0)
            continue;
        if (auto data = LoadTable(face, tag, limit))
            entries.push_back({tag, std::move(*data)});
    }
    // The sfnt table directory lists its records in ascending tag order.
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.Tag < b.Tag; });
    const bool postScript = std::any_of(entries.begin(), entries.end(), [](const TEntry& e) {
        return e.Tag == FT_MAKE_TAG('C', 'F', 'F', ' ') || e.Tag == FT_MAKE_TAG('C', 'F', 'F', '2');
    });
    const auto n = static_cast<quint32>(entries.size());
    quint32 power = 1;
    quint32 selector = 0;
    // power becomes the largest power of two not above n, and selector its base-2 logarithm. For n
    // = 11, power is 8 and selector 3, giving searchRange 128 and rangeShift 176 - 128 = 48.
    while (power * 2 <= n) {
        power *= 2;
        ++selector;
    }
    QByteArray out;
    // A CFF or CFF2 table selects OpenType's version tag for CFF outlines; otherwise the TrueType
    // version 1.0 is written.
    PutUInt32(out, postScript ? 0x4F54544Fu : 0x00010000u);
    PutUInt16(out, n);
    PutUInt16(out, power * 16);
    PutUInt16(out, selector);
    PutUInt16(out, n * 16 - power * 16);
    // Data starts after the 12-byte header and the 16-byte records, at 188 for 11 tables. Each
    // offset then advances by the length rounded up to 4, so 13 bytes take 16.
    quint32 offset = 12 + 16 * n;
    for (const TEntry& entry : entries) {
        PutUInt32(out, static_cast<quint32>(entry.Tag));
        PutUInt32(out, TableChecksum(entry.Data));
        PutUInt32(out, offset);
        PutUInt32(out, static_cast<quint32>(entry.Data.size()));
        offset += (static_cast<quint32>(entry.Data.size()) + 3u) & ~3u;
    }
    for (const TEntry& entry : entries) {
        out.append(entry.Data);
        // Pads each table with (4 - size % 4) % 4 zero bytes, 3 after 13 bytes and none after 16,
        // which keeps the offsets written above true.
        out.append(QByteArray((4 - entry.Data.size() % 4) % 4, '\0'));
    }
    return out;
}

// The size of MemberSfnt's answer, without copying a table: for a member of a large
// collection (a CJK font of tens of megabytes) the copy is what a size asked for cost.
std::optional<std::uint32_t> MemberSfntSize(FT_Face face, qsizetype limit)
{
    constexpr FT_ULong kMaxTables = 1024;
    FT_ULong count = 0;
    if (FT_Sfnt_Table_Info(face, 0, nullptr, &count) != 0 || count == 0 || count > kMaxTables)
        return std::nullopt;
    // The 12-byte header plus 16 bytes per record plus each padded length, summed in 64 bits and
    // refused when it does not fit 32.
    std::uint64_t size = 12;
    for (FT_UInt i = 0; i < count; ++i) {
        FT_ULong tag = 0;
        FT_ULong length = 0;
        if (FT_Sfnt_Table_Info(face, i, &tag, &length) != 0)
            continue;
        // By its tag, as MemberSfnt loads it (a repeated tag gives the first table twice).
        length = 0;
        // Tables that fail to load or exceed the limit are skipped, as MemberSfnt drops them.
        if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length > static_cast<FT_ULong>(limit))
            continue;
        size += 16 + ((static_cast<std::uint64_t>(length) + 3u) & ~std::uint64_t{3});
    }
    if (size > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(size);
}

bool IsCollection(const TFontBytes& bytes, FT_Face face)
{
    // The "ttcf" header makes even a one-member collection count, so its whole-font data is still
    // rebuilt from the member's tables.
    return face->num_faces > 1 || bytes->StartsWith("ttcf");
}

// Every full name (name ID 4) the face carries, in any language.
QStringList SfntFullNames(FT_Face face)
{
    // Platform 0 and 3 strings are decoded as big-endian UTF-16 byte pairs, dropping an odd last
    // byte. Platform 1 strings are read as Latin-1, and other platforms are skipped.
    QStringList names;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name{};
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != 4)
            continue;
        if (name.platform_id == 3 || name.platform_id == 0) {
            QString text;
            for (FT_UInt k = 0; k + 1 < name.string_len; k += 2)
                text.append(QChar(static_cast<char16_t>((name.string[k] << 8) | name.string[k + 1])));
            names << text;
        } else if (name.platform_id == 1) {
            names << QString::fromLatin1(reinterpret_cast<const char*>(name.string),
                                         static_cast<qsizetype>(name.string_len));
        }
    }
    // FreeType's family and style are added as one more candidate: "Foo" and "Bold" give "Foo
    // Bold", and no style gives "Foo ".
    if (face->family_name)
        names << QString::fromUtf8(face->family_name) + QLatin1Char(' ')
                     + QString::fromUtf8(face->style_name ? face->style_name : "");
    return names;
}

bool SelectPixelSize(FT_Face face, int pixelHeight)
{
    // A width of 0 asks FreeType to use the height for the width as well.
    if (FT_IS_SCALABLE(face))
        return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) == 0;
    if (face->num_fixed_sizes <= 0)
        return false;
    // For bitmap-only faces, the strike closest in height wins and a tie keeps the earlier strike.
    // With strikes 10, 14 and 16 and a request for 15, the answer is 14.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        if (std::abs(face->available_sizes[i].height - pixelHeight)
            < std::abs(face->available_sizes[best].height - pixelHeight))
            best = i;
    }
    return FT_Select_Size(face, best) == 0;
}

class TFreeTypeDisplayFont final : public TDisplayFont {
public:
    TFreeTypeDisplayFont(std::unique_ptr<TFreeTypeFace> face, QString file, int faceIndex, int pixelHeight)
        : FFace(std::move(face)), FFile(std::move(file)), FFaceIndex(faceIndex), FPixelHeight(pixelHeight)
    {
        ChooseCharacterMap(FFace->Get());
    }

    std::optional<QByteArray> FontData(std::string_view tag) const override
    {
        FT_Face face = FFace->Get();
        // Faces without an sfnt structure have no tables to give.
        if (!FT_IS_SFNT(face))
            return std::nullopt;
        const TFontBytes& bytes = FFace->Bytes();
        // An empty tag means the whole font: the rebuilt member for a collection, else the file's
        // bytes.
        if (tag.empty()) {
            if (IsCollection(bytes, face))
                return MemberSfnt(face, bytes->Size());
            return bytes->ToByteArray();
        }
        return LoadTable(face, TagOf(tag), bytes->Size());
    }

    std::optional<std::uint32_t> FontDataSize(std::string_view tag) const override
    {
        FT_Face face = FFace->Get();
        if (!FT_IS_SFNT(face))
            return std::nullopt;
        const TFontBytes& bytes = FFace->Bytes();
        if (tag.empty()) {
            if (IsCollection(bytes, face))
                return MemberSfntSize(face, bytes->Size());
            return static_cast<std::uint32_t>(bytes->Size());
        }
        FT_ULong length = 0;
        // Only the length is asked for; the table itself is not read.
        if (FT_Load_Sfnt_Table(face, TagOf(tag), 0, nullptr, &length) != 0)
            return std::nullopt;
        return static_cast<std::uint32_t>(length);
    }

    TTextMetrics TextMetrics() const override
    {
        const FT_Size_Metrics& size = FFace->Get()->size->metrics;
        TTextMetrics metrics;
        // FreeType sizes are 26.6 fixed point. Adding 63 and shifting by 6 rounds up to whole
        // pixels, so 1000/64 = 15.6 becomes 16. The descender is negative, so it is negated first.
        metrics.Ascent = static_cast<int>((size.ascender + 63) >> 6);
        metrics.Descent = static_cast<int>((-size.descender + 63) >> 6);
        metrics.Height = metrics.Ascent + metrics.Descent;
        const int em = static_cast<int>(size.y_ppem);
        // Both leadings are floored at 0. With ascent 16, descent 4 and 16 ppem, internal leading
        // is 4; a line height of 1472 (23 px) gives external leading 3.
        metrics.InternalLeading = std::max(0, metrics.Height - em);
        metrics.ExternalLeading = std::max(0, static_cast<int>(size.height >> 6) - metrics.Height);
        return metrics;
    }

    double TextWidth(const QString& text) const override { return GlyphTextWidth(FFace->Get(), text); }

    bool DrawText(QPainter& painter, const QPointF& origin, const QString& text) const override
    {
        // Without a GUI application, or with empty text, nothing is drawn but the call still
        // answers true.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || text.isEmpty())
            return true;
        // On screen the face's own glyph images are drawn; printers and scaled painters get
        // outlines through Qt.
        if (PaintsDevicePixels(painter)) {
            DrawGlyphText(painter, FFace->Get(), origin, text);
            return true;
        }
        DrawOutlines(painter, origin, text);
        return true;
    }

    bool DrawGlyph(QPainter& painter, const QPointF& origin, unsigned glyphIndex) const override
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return true;
        // Out-of-range indexes answer false with nothing drawn. Without a GUI application the call
        // answers true, as DrawText does.
        if (glyphIndex >= static_cast<unsigned>(FFace->Get()->num_glyphs))
            return false;
        if (PaintsDevicePixels(painter)) {
            DrawGlyphIndexes(painter, FFace->Get(), origin, {glyphIndex});
            return true;
        }
        const QRawFont& raw = RawFont();
        if (!raw.isValid())
            return false;
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes({glyphIndex});
        // The single glyph sits at the run's own origin, and drawGlyphRun places the run at
        // origin.
        run.setPositions({QPointF(0, 0)});
        painter.drawGlyphRun(origin, run);
        return true;
    }

    double GlyphWidth(unsigned glyphIndex) const override
    {
        if (glyphIndex >= static_cast<unsigned>(FFace->Get()->num_glyphs))
            return 0.0;
        return GlyphAdvance(FFace->Get(), glyphIndex);
    }

    QString FontFile() const override { return FFile; }
    int FaceIndex() const override { return FFaceIndex; }

private:
    void DrawOutlines(QPainter& painter, const QPointF& origin, const QString& text) const
    {
        // If the raw font cannot be loaded, nothing is drawn and DrawText still answers true.
        const QRawFont& raw = RawFont();
        if (!raw.isValid())
            return;
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        QPointF pen(0, 0);
        // Each glyph is placed where the previous advances left the pen, on one line starting at
        // 0.
        for (const QPointF& advance : advances) {
            positions.append(pen);
            pen += advance;
        }
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(origin, run);
    }

    const QRawFont& RawFont() const
    {
        // The raw font is built at most once, on first need, from whichever thread comes first. A
        // load that fails leaves it invalid for the object's lifetime, and both outline paths then
        // draw nothing.
        std::call_once(FRawOnce, [this] {
            FT_Face face = FFace->Get();
            const TFontBytes& bytes = FFace->Bytes();
            // QRawFont gets the rebuilt member for a collection, so the member drawn matches the
            // FreeType face.
            const QByteArray data = FT_IS_SFNT(face) && IsCollection(bytes, face) ? MemberSfnt(face, bytes->Size())
                                                                                  : bytes->ToByteArray();
            FRaw.loadFromData(data, FPixelHeight, QFont::PreferDefaultHinting);
        });
        return FRaw;
    }

    std::unique_ptr<TFreeTypeFace> FFace;
    QString FFile;
    int FFaceIndex;
    int FPixelHeight;
    mutable std::once_flag FRawOnce;
    mutable QRawFont FRaw;
};

} // namespace

std::optional<int> FreeTypeFaceIndexByName(const TFontBytes& bytes, const QString& fullName)
{
    // An empty name never matches. Otherwise each member is opened in turn and compared, ignoring
    // case, against all its full names; the first match wins and members that cannot be opened are
    // skipped.
    if (fullName.isEmpty())
        return std::nullopt;
    const int count = FreeTypeFaceCount(bytes);
    for (int index = 0; index < count; ++index) {
        const auto face = TFreeTypeFace::Open(bytes, index);
        if (face && SfntFullNames(face->Get()).contains(fullName, Qt::CaseInsensitive))
            return index;
    }
    return std::nullopt;
}

std::unique_ptr<TDisplayFont> CreateFreeTypeDisplayFont(const TFontBytes& bytes, const QString& file,
                                                        int faceIndex, int pixelHeight)
{
    // The Type 1 path is tried first, and its font is used whenever it gives one.
    if (auto type1 = CreateType1DisplayFont(bytes, file, faceIndex, pixelHeight))
        return type1;
    return CreateFreeTypeDisplayFont(TFreeTypeFace::Open(bytes, faceIndex), file, faceIndex, pixelHeight);
}

std::unique_ptr<TDisplayFont> CreateFreeTypeDisplayFont(std::unique_ptr<TFreeTypeFace> face, const QString& file,
                                                        int faceIndex, int pixelHeight)
{
    // A face that failed to open, a height of zero or below, or a size that cannot be set gives
    // nullptr.
    if (!face || pixelHeight <= 0 || !SelectPixelSize(face->Get(), pixelHeight))
        return nullptr;
    return std::make_unique<TFreeTypeDisplayFont>(std::move(face), file, faceIndex, pixelHeight);
}

} // namespace platform
