#pragma once

// A font group is a folder below the groups folder. TGroupItem is one such folder as the
// group tree shows it; TGroupList owns every group the main window knows.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace groups {

inline constexpr std::uint8_t kGroupKind = 0;
inline constexpr std::uint8_t kRootKind = 1;  // the groups folder itself

class TGroupItem {
public:
    std::uint8_t Kind = kGroupKind;
    QString Path;        // with a trailing "/"
    QString Name;        // the folder's name; "Groups" for the root entry
    int FontCount = -1;  // fonts last found in the folder; -1 while unknown
    QString Status;      // "Loaded", "Unloaded" or empty

    bool IsRoot() const { return Kind == kRootKind; }
    // The folder that holds this one, with a trailing "/".
    QString ParentPath() const;
};

using TGroupItems = std::vector<std::unique_ptr<TGroupItem>>;

class TGroupList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TGroupItem* Item(int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }
    const TGroupItems& Items() const { return FItems; }

    // The group of that folder (trailing "/" or not); nullptr when none.
    TGroupItem* Find(const QString& path) const;
    TGroupItem* Add(std::unique_ptr<TGroupItem> item);
    // Removes and frees the item.
    void Remove(const TGroupItem* item);
    void Clear() { FItems.clear(); }

private:
    TGroupItems FItems;
};

// folder with exactly one trailing "/".
QString WithTrailingSlash(const QString& folder);
// folder without a trailing "/" (but "/" itself stays).
QString WithoutTrailingSlash(const QString& folder);

} // namespace groups
