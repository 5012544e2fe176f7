#pragma once

// The Back and Forward history of the Browse tab for this run: the folders browsed, oldest
// first, and the current one.

#include <QString>
#include <QStringList>

#include <optional>

namespace groups {

class TBrowsePrevNext {
public:
    // Nothing changes when folder is the current entry (paths compare case-sensitively, as the
    // file system does);
    // otherwise the entries after the current one go, and folder is appended and current.
    void AddFolder(const QString& folder);
    bool CanGoBack() const { return !FFolders.isEmpty() && FIndex >= 1; }
    bool CanGoForward() const { return !FFolders.isEmpty() && FIndex < FFolders.size() - 1; }
    // Moves by delta entries and answers the folder reached; nothing when that lies outside.
    std::optional<QString> GoBy(int delta);

    int Count() const { return static_cast<int>(FFolders.size()); }
    const QString& Entry(int index) const { return FFolders.at(index); }
    int Index() const { return FIndex; }

    // Up to limit entries before the current one, the most recent first; and after it, the
    // nearest first.
    QStringList OlderFolders(int limit) const;
    QStringList NewerFolders(int limit) const;

private:
    QStringList FFolders;
    int FIndex = -1;
};

} // namespace groups
