#pragma once

// A process-wide store of what was read from files, each entry kept with the stamps its files
// had when it was read and handed out only while they still have them. Safe across threads.
// Far above a desktop's faces, it starts again at its bound rather than grow without end.

#include <QHash>

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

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
        ++FKeeps;
    }

    struct TEntry {
        Key Of;
        Stamps ReadUnder;
        Value Read;

        bool operator==(const TEntry&) const = default;
    };

    // A copy of every entry, in no particular order.
    std::vector<TEntry> Entries() const
    {
        const std::lock_guard guard(FMutex);
        std::vector<TEntry> entries;
        entries.reserve(static_cast<std::size_t>(FItems.size()));
        for (auto it = FItems.cbegin(); it != FItems.cend(); ++it)
            entries.push_back(TEntry{it.key(), it->ReadUnder, it->Read});
        return entries;
    }

    // Adds entries kept elsewhere (an earlier run's) without counting them as kept: what this
    // process read already stays, and the store stops taking them at its bound.
    void Restore(std::vector<TEntry> entries)
    {
        const std::lock_guard guard(FMutex);
        for (TEntry& entry : entries) {
            if (FItems.size() >= kMaxItems)
                break;
            if (!FItems.contains(entry.Of))
                FItems.insert(entry.Of, TItem{std::move(entry.ReadUnder), std::move(entry.Read)});
        }
    }

    // How many times Keep was called: a change tells that something new was kept.
    std::uint64_t Keeps() const
    {
        const std::lock_guard guard(FMutex);
        return FKeeps;
    }

    static constexpr qsizetype kMaxItems = 10000;

private:

    struct TItem {
        Stamps ReadUnder;
        Value Read;
    };

    mutable std::mutex FMutex;
    QHash<Key, TItem> FItems;
    std::uint64_t FKeeps = 0;
};

} // namespace catalogue
