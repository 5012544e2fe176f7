/*
 * Keeps the folders in one list with a current index, which stays -1 until the first AddFolder.
 * GoBy moves the index only to a position inside the list, and the older and newer lists read
 * outward from it without moving it.
 */
#include "groups/BrowsePrevNext.h"

namespace groups {

void TBrowsePrevNext::AddFolder(const QString& folder)
{
    if (FIndex >= 0 && FFolders.at(FIndex) == folder)
        return;
    // With entries A B C at index 0, only A stays before the append; at index -1 the whole list is
    // erased.
    FFolders.erase(FFolders.begin() + (FIndex + 1), FFolders.end());
    FFolders << folder;
    FIndex = static_cast<int>(FFolders.size()) - 1;
}

std::optional<QString> TBrowsePrevNext::GoBy(int delta)
{
    const qsizetype target = static_cast<qsizetype>(FIndex) + delta;
    if (FFolders.isEmpty() || target < 0 || target >= FFolders.size())
        return std::nullopt;
    FIndex = static_cast<int>(target);
    return FFolders.at(FIndex);
}

QStringList TBrowsePrevNext::OlderFolders(int limit) const
{
    QStringList older;
    for (int i = FIndex - 1; i >= 0 && older.size() < limit; --i)
        older << FFolders.at(i);
    return older;
}

QStringList TBrowsePrevNext::NewerFolders(int limit) const
{
    QStringList newer;
    for (int i = FIndex + 1; i < FFolders.size() && newer.size() < limit; ++i)
        newer << FFolders.at(i);
    return newer;
}

} // namespace groups
