/*
 * Reads what a face's tables say into the TFontItem fields and settles its font kind. ReadDetails
 * first tries ReadDetailsFromFile, which parses the face's own SFNT file and caches the result per
 * file, face index and file stamp. Otherwise it looks in the engine-details store, keyed by the
 * face's identity and load flags; failing that, it reads through a display font and keeps the
 * outcome when every file stamp is settled. TableDetails and SetTableDetails copy between the
 * fields and the TFontTableDetails both stores hold. SetKindFromTables depends on HasCFF, HasCmap
 * and HasDSIG, so it runs after the tables are read or restored.
 */
#include "FontItem.h"

#include "catalogue/CmapCharacters.h"
#include "catalogue/FontTableDetails.h"
#include "catalogue/KeptEngineDetails.h"
#include "characters/CmapSegments.h"
#include "characters/FontCharacterMappings.h"
#include "platform/FileIdentity.h"
#include "platform/FileUnderOperation.h"
#include "platform/SfntTables.h"
#include "fontfile/FontStream.h"
#include "fontfile/GeneralFontInfo.h"
#include "fontfile/StreamReaders.h"
#include "fontfile/TableHead.h"
#include "fontfile/TableMaxp.h"
#include "fontfile/TableName.h"
#include "fontfile/TableOS_2.h"
#include "support/LoggerUnit.h"

#include <exception>

namespace catalogue {

namespace {

constexpr int kDetailsPointSize = 12;
// HeadMagicOfDirectoryValid needs more than 500 bytes of whole data.
constexpr qsizetype kMinimumDirectoryData = 500;
// The directory is searched only in the first 1024 bytes. After the 12-byte header, the 16-byte
// entries fit up to index 62, so 63 entries at most; a "head" entry beyond that gives false.
constexpr qsizetype kDirectoryProbeBytes = 1024;
// A face counts as symbol only when ulCodePageRange1 has bit 31 and no other bit set.
constexpr std::uint32_t kSymbolCodePages = 0x80000000u;
// isFixedPitch is the 32-bit field at offset 12, so at least 16 of these bytes must come back.
constexpr std::uint32_t kPostHeaderBytes = 32;

// Gives false only when the tag is absent. Anything Read throws passes through to the callers of
// ReadTables, which catch it.
template <class Table>
bool ReadTable(const platform::TFontTables& font, std::string_view tag, Table& table)
{
    const std::optional<QByteArray> data = font.FontData(tag);
    if (!data)
        return false;
    fontfile::TMemoryFontStream stream(data->constData(), static_cast<std::size_t>(data->size()));
    table.Read(stream);
    return true;
}

// Head dates count seconds from 1904-01-01 UTC. The helper splits them into whole days and seconds
// within the day, which are then added to that epoch in turn.
QDateTime SfntDateTime(std::int64_t storedSeconds)
{
    const fontfile::TSfntDateTime stamp = fontfile::SfntDateTimeFromSeconds(storedSeconds);
    const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch.addDays(stamp.Days).addSecs(stamp.SecondsOfDay);
}

// Reads four bytes big-endian. Any byte outside the array counts as zero, so a short read gives a
// partial value instead of failing. For example, bytes 00 01 followed by nothing give 0x00010000.
std::uint32_t BigEndian32(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (qsizetype i = 0; i < 4; ++i)
        value = (value << 8) | (at + i >= 0 && at + i < bytes.size() ? static_cast<std::uint8_t>(bytes[at + i]) : 0u);
    return value;
}

// The magic number of "head", found through the table directory of the whole font data.
bool HeadMagicOfDirectoryValid(const platform::TFontTables& font)
{
    // An empty tag asks for the whole font data, not one table.
    const std::optional<QByteArray> whole = font.FontData({});
    if (!whole || whole->size() <= kMinimumDirectoryData)
        return false;
    const QByteArray directory = whole->left(kDirectoryProbeBytes);
    // numTables is the 16-bit field at offset 4, the upper half of this 32-bit read.
    const std::uint32_t tableCount = BigEndian32(directory, 4) >> 16;
    for (std::uint32_t i = 0; i < tableCount; ++i) {
        // Each entry holds the tag at +0 and the table offset at +8; head's magic number lies 12
        // bytes into that table.
        const qsizetype entry = 12 + qsizetype(i) * 16;
        if (entry + 16 > directory.size())
            return false;
        if (directory.mid(entry, 4) == "head")
            return BigEndian32(*whole, qsizetype(BigEndian32(directory, entry + 8)) + 12) == fontfile::TTableHead::kMagicNumber;
    }
    return false;
}

} // namespace

// The order matters: the direct file read wins, then the engine store, then the display font. A
// result read through the display font is stored only when stamps were obtained beforehand.
void TFontItem::ReadDetails()
{
    if (ReadDetailsFromFile())
        return;
    // Kept only for faces with files, read as they come (not marked undisplayable before) and
    // not being written by an operation.
    std::optional<TEngineFaceStamps> stamps;
    // Only the Loaded and FileLoaded bits join the key, so the same files loaded in another way
    // get an entry of their own.
    const TEngineFaceKey key{FFontFile, FSecondFile, FFullName, FGdiTypeBits, FFaceIndex,
                             static_cast<std::uint8_t>(FStatusFlags & (FontStatus::Loaded | FontStatus::FileLoaded))};
    if (!FFontFile.isEmpty() && !HasStatus(FontStatus::NotDisplayable) && !platform::IsFileUnderOperation(FFontFile))
        stamps = EngineFaceStampsOf(key);
    if (stamps) {
        if (const std::optional<TEngineFaceDetails> kept = KeptEngineDetails(key, *stamps)) {
            SetTableDetails(kept->Tables);
            FFontKind = kept->FontKind;
            SetStatus(FontStatus::NotDisplayable, kept->NotDisplayable);
            // Metrics the item was given (the font cache's) are not measured again, as below.
            if (kept->Measured && FMetricsSource == MetricsSource::NotMeasured)
                SetTextMetrics({kept->CellHeight, kept->InternalLeading, kept->HeightRatio}, MetricsSource::Measured);
            return;
        }
    }
    {
        // The reference is held for the whole span in which ReadEngineTables may create a display
        // font.
        const TFontItemReference reference(*this);
        if (HasStatus(FontStatus::NotDisplayable)) {
            FFontKind = fontfile::FontKind::NotDetermined;
        } else {
            // Type bits 0 and 1 set the kind directly. Bits 2 and 4 read the tables through the
            // engine, which may mark the face not displayable. Any other value makes the face
            // unreadable.
            switch (FGdiTypeBits) {
            case 0: FFontKind = fontfile::FontKind::Vector; break;
            case 1: FFontKind = fontfile::FontKind::Raster; break;
            case 2:
            case 4: ReadEngineTables(); break;
            default: FFontKind = fontfile::FontKind::Unreadable; break;
            }
            SetKindFromTables();
        }
    }
    // Without stamps (no file, a file under operation, an unsettled stamp or one marked not
    // displayable) nothing is kept.
    if (!stamps)
        return;
    // Gathered after any measuring above, so the kept metrics match what the item now holds.
    TEngineFaceDetails details;
    details.Tables = TableDetails();
    details.FontKind = FFontKind;
    details.NotDisplayable = HasStatus(FontStatus::NotDisplayable);
    details.Measured = FMetricsSource == MetricsSource::Measured;
    details.CellHeight = FTextMetrics.CellHeight;
    details.InternalLeading = FTextMetrics.InternalLeading;
    details.HeightRatio = FTextMetrics.HeightRatio;
    KeepEngineDetails(key, *stamps, details);
}

// Only type bits 2 and 4 change the kind. For bits 2, a kind still undetermined becomes OT(PS)
// when the face has CFF or a cmap, and Type 1 otherwise. For bits 4, a collection member keeps its
// kind, and the rest become OT(TT) with DSIG and TrueType without it.
void TFontItem::SetKindFromTables()
{
    if (FGdiTypeBits == 2 && FFontKind == fontfile::FontKind::NotDetermined)
        FFontKind = FHasCFF || FHasCmap ? fontfile::FontKind::OpenTypePostScript : fontfile::FontKind::PostScriptType1;
    else if (FGdiTypeBits == 4 && FFontKind != fontfile::FontKind::TrueTypeCollection)
        FFontKind = FHasDSIG ? fontfile::FontKind::OpenTypeTrueType : fontfile::FontKind::TrueType;
}

// An SFNT face of a file of its own (a collection member by its index) is read from the file's
// tables without a load in the font engine: opening a face there parses the whole font, which
// for a CFF or CJK face costs many times the tables read here, and an enumeration reads
// thousands. Its text metrics are measured when it is first drawn. Other faces, and files that
// are not what their records say, take the way through the display font.
bool TFontItem::ReadDetailsFromFile()
{
    const bool collectionMember = FFontKind == fontfile::FontKind::TrueTypeCollection;
    // Anything excluded here returns false, and ReadDetails goes on to the engine way. A
    // collection member needs a face index of zero or more.
    if ((FGdiTypeBits != 2 && FGdiTypeBits != 4) || FFontFile.isEmpty() || !FSecondFile.isEmpty()
        || HasStatus(FontStatus::NotDisplayable) || (collectionMember && FFaceIndex < 0)
        || platform::IsFileUnderOperation(FFontFile))
        return false;
    // -1 stands for a file's only face in the store's key.
    const int faceIndex = collectionMember ? FFaceIndex : -1;
    const std::optional<platform::TFileStamp> stamp = platform::FileStampOf(FFontFile);
    // Without a stamp the store is neither asked nor filled, and the tables are read every time.
    if (const auto kept = stamp ? KeptTableDetails(FFontFile, faceIndex, *stamp) : std::nullopt) {
        SetTableDetails(*kept);
    } else {
        const std::unique_ptr<platform::TFontTables> tables = platform::OpenSfntTables(FFontFile, faceIndex);
        // A file that cannot be opened as SFNT falls back to the display font.
        if (!tables)
            return false;
        // On a throw, the facts read before the damaged table stay, nothing is kept and the face
        // still counts as read; it returns true.
        try {
            ReadTables(*tables);
            if (stamp)
                KeepTableDetails(FFontFile, faceIndex, *stamp, TableDetails());
        } catch (const std::exception& error) {
            support::LogError(QStringLiteral("Reading the details of font %1 %2 failed: %3")
                                  .arg(DisplayName(), FFontFile, QString::fromUtf8(error.what())));
        }
    }
    SetKindFromTables();
    // Without the cell of "OS/2" and "head" the preview size comes from the measured metrics,
    // which must be there before the first paint.
    if (FUnitsPerEm == 0 || FWinAscent - FWinDescent <= 0) {
        const TFontItemReference reference(*this);
        if (const auto font = CreateDisplayFont(kDetailsPointSize))
            MeasureTextMetrics(*font);
    }
    // True even when no display font could be made to measure metrics.
    return true;
}

// Mirrors SetTableDetails field for field. A field added to TFontTableDetails must be copied both
// ways, or it is lost across the stores.
TFontTableDetails TFontItem::TableDetails() const
{
    TFontTableDetails details;
    details.OS2Read = FOS2Read;
    details.Panose = FPanose;
    details.EmbeddingBits = FEmbeddingBits;
    details.WidthClass = FWidthClass;
    details.WinAscent = FWinAscent;
    details.WinDescent = FWinDescent;
    details.VendorID = FVendorID;
    details.OS2Regular = FOS2Regular;
    details.NoOS2CodePages = FNoOS2CodePages;
    details.Symbol = FSymbol;
    details.UnitsPerEm = FUnitsPerEm;
    details.FontRevision = FFontRevision;
    details.Created = FCreated;
    details.Modified = FModified;
    details.HeadMagicValid = FHeadMagicValid;
    details.GlyphCount = FGlyphCount;
    details.NameInfo = FNameInfo;
    details.Monospaced = FMonospaced;
    details.HasCmap = FHasCmap;
    details.CharacterCount = FCharacterCount;
    details.Coverage = FCoverage;
    details.HasDSIG = FHasDSIG;
    details.HasCFF = FHasCFF;
    return details;
}

void TFontItem::SetTableDetails(const TFontTableDetails& details)
{
    FOS2Read = details.OS2Read;
    FPanose = details.Panose;
    FEmbeddingBits = details.EmbeddingBits;
    FWidthClass = details.WidthClass;
    FWinAscent = details.WinAscent;
    FWinDescent = details.WinDescent;
    FVendorID = details.VendorID;
    FOS2Regular = details.OS2Regular;
    FNoOS2CodePages = details.NoOS2CodePages;
    FSymbol = details.Symbol;
    FUnitsPerEm = details.UnitsPerEm;
    FFontRevision = details.FontRevision;
    FCreated = details.Created;
    FModified = details.Modified;
    FHeadMagicValid = details.HeadMagicValid;
    FGlyphCount = details.GlyphCount;
    FNameInfo = details.NameInfo;
    FMonospaced = details.Monospaced;
    FHasCmap = details.HasCmap;
    FCharacterCount = details.CharacterCount;
    // Goes through SetCoverage so that the cached script sample is discarded.
    SetCoverage(details.Coverage);
    FHasDSIG = details.HasDSIG;
    FHasCFF = details.HasCFF;
}

// With no display font the face is marked not displayable and no table is read. Metrics already
// given to the item are not measured again.
void TFontItem::ReadEngineTables()
{
    const auto font = CreateDisplayFont(kDetailsPointSize);
    if (!font) {
        SetStatus(FontStatus::NotDisplayable, true);
        return;
    }
    try {
        ReadTables(*font);
    } catch (const std::exception& error) {
        // A damaged table leaves the facts read before it; the face is still shown.
        support::LogError(QStringLiteral("Reading the details of font %1 %2 failed: %3")
                              .arg(DisplayName(), FFontFile, QString::fromUtf8(error.what())));
    }
    if (FMetricsSource == MetricsSource::NotMeasured)
        MeasureTextMetrics(*font);
}

// Each table is optional: a missing one leaves its fields as they were, so values restored or read
// earlier can remain.
void TFontItem::ReadTables(const platform::TFontTables& font)
{
    fontfile::TTableOS_2 os2;
    if (ReadTable(font, "OS/2", os2)) {
        FOS2Read = true;
        FPanose = os2.Panose();
        FEmbeddingBits = os2.FsType();
        FWidthClass = os2.UsWidthClass();
        // The table keeps usWinAscent as a signed field; its bits are the unsigned value.
        FWinAscent = static_cast<std::uint16_t>(os2.UsWinAscent());
        FWinDescent = os2.UsWinDescent();
        FVendorID = QString::fromLatin1(os2.AchVendID().c_str());
        // fsSelection bit 6 marks a regular face.
        FOS2Regular = (os2.FsSelection() & 0x40) != 0;
        // A version 0 OS/2 table has no code page ranges, so the symbol test then falls to the
        // cmap below.
        FNoOS2CodePages = os2.Version() == 0;
        if (!FNoOS2CodePages)
            FSymbol = os2.UlCodePageRange1() == kSymbolCodePages;
    }

    fontfile::TTableHead head;
    if (ReadTable(font, "head", head)) {
        FUnitsPerEm = head.UnitsPerEm();
        FFontRevision = head.FontRevision();
        FCreated = SfntDateTime(head.Created());
        FModified = SfntDateTime(head.Modified());
        FHeadMagicValid = head.MagicNumber() == fontfile::TTableHead::kMagicNumber;
    }
    // The directory check runs only for TrueType type bits on a face with no file name.
    if (FGdiTypeBits == 4 && FFontFile.isEmpty())
        FDirectoryHeadMagicValid = HeadMagicOfDirectoryValid(font);

    fontfile::TTableMaxp maxp;
    if (ReadTable(font, "maxp", maxp))
        FGlyphCount = maxp.NumGlyphs();

    fontfile::TTableName name;
    if (ReadTable(font, "name", name))
        FNameInfo = name.FillAdditionalNames();

    // Only the header of "post" is wanted: isFixedPitch, 12 bytes in.
    if (const std::optional<QByteArray> post = font.FontDataPrefix("post", kPostHeaderBytes); post && post->size() >= 16)
        FMonospaced = BigEndian32(*post, 12) != 0;

    characters::TFontCharacterMappings mappings;
    // The mappings start from empty data, flagged for PostScript Type 1 by the current kind,
    // before ReadCmap reads the face's own cmap.
    mappings.LoadFromCmap(QByteArray(), FFontKind == fontfile::FontKind::PostScriptType1);
    FHasCmap = mappings.ReadCmap(font) == characters::CmapRead;
    mappings.BuildAvailableBlocks();
    // GridSize(1).Characters gives the character count that the details report.
    FCharacterCount = mappings.GridSize(1).Characters;
    // Only when FNoOS2CodePages is set does the cmap decide the symbol flag.
    if (FNoOS2CodePages && FHasCmap)
        FSymbol = characters::IsSymbolCmap(mappings.Cmap());
    // A face without a readable cmap gets empty coverage, which TextOrScriptSample treats as
    // covering any text.
    SetCoverage(FHasCmap ? CmapCoverage(mappings.Cmap()) : TCharacterCoverage());

    // Only whether DSIG and CFF are present is recorded; their contents are not read.
    FHasDSIG = font.FontDataSize("DSIG").has_value();
    FHasCFF = font.FontDataSize("CFF ").has_value();
}

} // namespace catalogue
