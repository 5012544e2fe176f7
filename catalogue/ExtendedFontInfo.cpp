/*
 * Decides whether a face's file is worth reading again, reads its extended information with the
 * Type 1 or SFNT reader, and formats the Unicode blocks a face covers. ExtendedReadRequestOf
 * copies only the kind and file, so the read needs no access to the face. A read returns either a
 * complete record or the default one.
 */
#include "ExtendedFontInfo.h"

#include "FontItem.h"

#include "characters/FontCharacterMappings.h"
#include "fontfile/GeneralFontInfo.h"
#include "fontfile/OpenTypeLight.h"
#include "fontfile/Type1FontLight.h"
#include "platform/PathBytes.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace catalogue {

TExtendedReadRequest ExtendedReadRequestOf(const TFontItem& face)
{
    return {face.FontKind(), face.FontFile()};
}

bool NeedsExtendedRead(const TExtendedReadRequest& request)
{
    switch (request.FontKind) {
    case fontfile::FontKind::PostScriptType1:
    case fontfile::FontKind::TrueType:
    case fontfile::FontKind::OpenTypeTrueType:
    // Only these four kinds are read again, and only when a file path is known.
    case fontfile::FontKind::OpenTypePostScript: return !request.FontFile.isEmpty();
    default: return false;
    }
}

fontfile::TExtendedFontInfoRecord ReadExtendedFontInfo(const TExtendedReadRequest& request)
{
    fontfile::TExtendedFontInfoRecord record;
    // A path that is not a regular file gives the default record without trying a reader.
    if (!NeedsExtendedRead(request) || !QFileInfo(request.FontFile).isFile())
        return record;
    // The readers fill a scratch record: a failure halfway leaves nothing of it.
    fontfile::TExtendedFontInfoRecord scratch;
    // The path goes to the readers as its local byte form, not as UTF-8 text.
    const std::string file = platform::EncodePath(request.FontFile).toStdString();
    try {
        if (request.FontKind == fontfile::FontKind::PostScriptType1)
            fontfile::TType1FontLight().ReadExtendedInfo(file, scratch);
        else
            fontfile::TOpenTypeLight().ReadTableList(file, scratch);
    } catch (const std::exception&) {
        return record;
    }
    return scratch;
}

std::u16string ActualUnicodeRangesText(const characters::TFontCharacterMappings& mappings)
{
    QString text;
    for (int i = 0; i < mappings.AvailableBlockCount(); ++i) {
        const characters::TAvailableUnicodeBlock& available = mappings.AvailableBlock(i);
        // Entries without a block are skipped, and no separator is added for them.
        if (!available.Block)
            continue;
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        // The total is the larger of the block size and the count, so a count never exceeds it: a
        // 128-character block with 130 counted shows "130 of 130".
        text += QStringLiteral("%1 (%2 of %3)")
                    .arg(available.Block->Name)
                    .arg(available.Count)
                    .arg(std::max(available.Block->CharacterCount, available.Count));
    }
    return text.toStdU16String();
}

} // namespace catalogue
