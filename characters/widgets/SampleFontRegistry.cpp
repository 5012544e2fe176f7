/*
 * Keeps one process-wide list of Qt application-font registrations. Keys are built so that the
 * same file with the same stamp, or the same data key, gets its earlier registration back instead
 * of a second one. A lookup hit moves to the front, so the list runs from most to least recently
 * used, and trimming takes from the back. Every removal goes through Remove, which counts it, so a
 * caller can compare Removals before and after a call to see whether any registered font went
 * away.
 */
#include "characters/widgets/SampleFontRegistry.h"

#include <QFontDatabase>

#include <algorithm>

namespace characters {

TSampleFontRegistry& TSampleFontRegistry::Instance()
{
    static TSampleFontRegistry registry;
    return registry;
}

TSampleRegistration TSampleFontRegistry::RegisterFile(const QString& path, const QString& stamp)
{
    // The stamp comes before the path, so a file rewritten in place gets a new key and a fresh
    // registration.
    const QString key = QStringLiteral("file:") + stamp + QLatin1Char(':') + path;
    if (const TSampleRegistration found = Find(key); found.Id >= 0)
        return found;
    return Add(key, false, QFontDatabase::addApplicationFont(path));
}

TSampleRegistration TSampleFontRegistry::RegisterData(const QString& key, const QByteArray& data)
{
    const QString dataKey = QStringLiteral("data:") + key;
    if (const TSampleRegistration found = Find(dataKey); found.Id >= 0)
        return found;
    return Add(dataKey, true, QFontDatabase::addApplicationFontFromData(data));
}

TSampleRegistration TSampleFontRegistry::Find(const QString& key)
{
    // Linear search; Trim after each Add keeps the list at no more than kMaxFiles entries.
    const auto found = std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& entry) { return entry.Key == key; });
    if (found == FEntries.end())
        return {};
    // splice moves the hit to the front without copying it, marking it as the most recently used.
    FEntries.splice(FEntries.begin(), FEntries, found);
    return FEntries.front().Registration;
}

TSampleRegistration TSampleFontRegistry::Add(const QString& key, bool data, int id)
{
    // A failed Qt registration stores nothing and returns Id -1.
    if (id < 0)
        return {};
    FEntries.push_front(TEntry{key, data, TSampleRegistration{id, QFontDatabase::applicationFontFamilies(id)}});
    RemoveNamesakesOf(FEntries.front());
    Trim();
    return FEntries.front().Registration;
}

void TSampleFontRegistry::RemoveNamesakesOf(const TEntry& added)
{
    // Starts after the front, which holds the entry just added, so that entry is not compared with
    // itself.
    for (auto entry = std::next(FEntries.begin()); entry != FEntries.end();) {
        const bool namesake = std::any_of(entry->Registration.Families.begin(), entry->Registration.Families.end(),
                                          [&](const QString& family) { return added.Registration.Families.contains(family); });
        if (namesake) {
            Remove(*entry);
            entry = FEntries.erase(entry);
        } else {
            ++entry;
        }
    }
}

// The oldest go together, so that Qt lists the system's fonts again once for all of them.
void TSampleFontRegistry::Trim()
{
    const auto dataEntries = [this] {
        return std::count_if(FEntries.begin(), FEntries.end(), [](const TEntry& entry) { return entry.Data; });
    };
    // Beyond 400 entries, the list is cut from the back down to 300 in one pass.
    if (static_cast<int>(FEntries.size()) > kMaxFiles) {
        const int keep = kMaxFiles * 3 / 4;
        while (static_cast<int>(FEntries.size()) > keep) {
            Remove(FEntries.back());
            FEntries.pop_back();
        }
    }
    if (dataEntries() > kMaxDataEntries) {
        // Keeps the first three data entries from the front, which are the most recently used.
        // keep-- tests 3, 2 and 1, which are positive, so those three stay. The fourth data entry
        // finds 0 and is removed, and so is every later one.
        int keep = kMaxDataEntries / 2;
        for (auto entry = FEntries.begin(); entry != FEntries.end();) {
            if (entry->Data && keep-- <= 0) {
                Remove(*entry);
                entry = FEntries.erase(entry);
            } else {
                ++entry;
            }
        }
    }
}

void TSampleFontRegistry::Remove(const TEntry& entry)
{
    ++FRemovals;
    QFontDatabase::removeApplicationFont(entry.Registration.Id);
}

} // namespace characters
