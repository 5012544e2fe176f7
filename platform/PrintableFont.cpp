/*
 * Registers each font file with the program's font database once, caching the id and families
 * under the mutex. RawFont then tries those families for the face whose naming table equals the
 * display font's own bytes. The registrations stay until the destructor removes them.
 */
#include "PrintableFont.h"

#include "FontEngine.h"

#include <QFontDatabase>

#include <algorithm>

namespace platform {

TPrintableFonts::~TPrintableFonts()
{
    // Only successful registrations (non-negative ids) are removed, because failed ones were never
    // added.
    for (const TRegistration& registration : std::as_const(FRegistrations))
        if (registration.Id >= 0)
            QFontDatabase::removeApplicationFont(registration.Id);
}

QStringList TPrintableFonts::FamiliesOf(const QString& file)
{
    const std::lock_guard guard(FLock);
    auto found = FRegistrations.find(file);
    if (found == FRegistrations.end()) {
        TRegistration registration;
        registration.Id = QFontDatabase::addApplicationFont(file);
        if (registration.Id >= 0)
            registration.Families = QFontDatabase::applicationFontFamilies(registration.Id);
        // A failed file is cached too, with id -1 and no families, so it is not offered to the
        // font database again.
        found = FRegistrations.insert(file, registration);
    }
    return found->Families;
}

QRawFont TPrintableFonts::RawFont(const TDisplayFont& font, int weight, bool italic, double pixelSize)
{
    const QString file = font.FontFile();
    const std::optional<QByteArray> names = font.FontData("name");
    if (file.isEmpty() || !names || names->isEmpty())
        return {};
    for (const QString& family : FamiliesOf(file)) {
        QFont candidate(family);
        candidate.setStyleStrategy(QFont::NoFontMerging);
        // A weight of 0 or below means 400; any other weight is clamped into Qt's range 1..1000.
        candidate.setWeight(static_cast<QFont::Weight>(std::clamp(weight > 0 ? weight : 400, 1, 1000)));
        candidate.setItalic(italic);
        // QFont takes whole pixels, so 10.6 asks for 10 (at least 1), and the exact size is set on
        // the matching raw font.
        candidate.setPixelSize(std::max(1, static_cast<int>(pixelSize)));
        QRawFont raw = QRawFont::fromFont(candidate);
        if (raw.isValid() && raw.fontTable("name") == *names) {
            raw.setPixelSize(pixelSize);
            return raw;
        }
    }
    return {};
}

} // namespace platform
