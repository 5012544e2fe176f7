#include "PrintableFont.h"

#include "FontEngine.h"

#include <QFontDatabase>
#include <QHash>

#include <algorithm>

#include <mutex>

namespace platform {

namespace {

struct TRegistration {
    QStringList Families;  // empty: Qt could not read the file
};

// Files registered so far, each once for the life of the process.
const TRegistration& Registration(const QString& file)
{
    static std::mutex lock;
    static QHash<QString, TRegistration> registrations;
    const std::lock_guard guard(lock);
    auto found = registrations.find(file);
    if (found == registrations.end()) {
        TRegistration registration;
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0)
            registration.Families = QFontDatabase::applicationFontFamilies(id);
        found = registrations.insert(file, registration);
    }
    return *found;
}

} // namespace

QRawFont PrintableRawFont(const TDisplayFont& font, int weight, bool italic, double pixelSize)
{
    const QString file = font.FontFile();
    const std::optional<QByteArray> names = font.FontData("name");
    if (file.isEmpty() || !names || names->isEmpty())
        return {};
    const QStringList families = Registration(file).Families;
    for (const QString& family : families) {
        QFont candidate(family);
        candidate.setStyleStrategy(QFont::NoFontMerging);
        candidate.setWeight(static_cast<QFont::Weight>(std::clamp(weight > 0 ? weight : 400, 1, 1000)));
        candidate.setItalic(italic);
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
