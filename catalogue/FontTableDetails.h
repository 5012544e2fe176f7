#pragma once

// What a face's SFNT tables say (OS/2, head, maxp, name, post, cmap, and which tables are
// there), and a process-wide store of it for faces of files of their own. A full enumeration
// hands every active face over again and reading the tables, the cmap above all, is most of
// what a face costs; a file whose stamp is unchanged is not read again.

#include "catalogue/CharacterCoverage.h"
#include "catalogue/StampedStore.h"
#include "fontfile/TableName.h"
#include "platform/FileIdentity.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace catalogue {

struct TFontTableDetails {
    bool OS2Read = false;
    std::array<std::uint8_t, 10> Panose{};
    std::uint16_t EmbeddingBits = 0;
    std::uint16_t WidthClass = 0;
    std::int32_t WinAscent = 0;
    std::int32_t WinDescent = 0;
    QString VendorID;
    bool OS2Regular = false;
    bool NoOS2CodePages = false;
    bool Symbol = false;
    std::uint16_t UnitsPerEm = 0;
    double FontRevision = 0;
    QDateTime Created;
    QDateTime Modified;
    bool HeadMagicValid = false;
    std::int32_t GlyphCount = 0;
    fontfile::TAdditionalFontNameInfo NameInfo;
    bool Monospaced = false;
    bool HasCmap = false;
    std::int32_t CharacterCount = 0;
    TCharacterCoverage Coverage;
    bool HasDSIG = false;
    bool HasCFF = false;

    bool operator==(const TFontTableDetails&) const = default;
};

// The details kept for face faceIndex (-1: the file's only face) of file, when they were read
// under the same stamp.
std::optional<TFontTableDetails> KeptTableDetails(const QString& file, int faceIndex, const platform::TFileStamp& stamp);
// Keeps details read from file under stamp (an unsettled stamp keeps nothing).
void KeepTableDetails(const QString& file, int faceIndex, const platform::TFileStamp& stamp,
                      const TFontTableDetails& details);

// The store itself, keyed by file and face index, for keeping it across runs.
using TTableDetailsStore = TStampedStore<std::pair<QString, int>, platform::TFileStamp, TFontTableDetails>;
TTableDetailsStore& KeptTableDetailsStore();

} // namespace catalogue
