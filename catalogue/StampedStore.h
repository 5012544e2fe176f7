#pragma once

// A process-wide store of what was read from files, each entry kept with the stamps its files
// had when it was read and handed out only while they still have them. Safe across threads.
// Far above a desktop's faces, it starts again at its bound rather than grow without end.

#include <QHash>

#include <mutex>
#include <optional>

namespace catalogue {

template <typename Key, typename Stamps, typename Value>
class TStampedStore {
public:
    std::optional<Value> Find(const Key& key, const Stamps& stamps) const
    {
        const std::lock_guard guard(FMutex);
        const auto found = FItems.constFind(key);
        if (found == FItems.cend() || !(found->ReadUnder == stamps))
            return std::nullopt;
        return found->Read;
    }

    void Keep(const Key& key, const Stamps& stamps, const Value& value)
    {
        const std::lock_guard guard(FMutex);
        if (FItems.size() >= kMaxItems)
            FItems.clear();
        FItems.insert(key, TItem{stamps, value});
    }

private:
    static constexpr qsizetype kMaxItems = 10000;

    struct TItem {
        Stamps ReadUnder;
        Value Read;
    };

    mutable std::mutex FMutex;
    QHash<Key, TItem> FItems;
};

} // namespace catalogue
