/*
 * Implements the path helpers and the owning group list. Paths are compared in their
 * trailing-slash form. TGroupList owns its items through unique_ptr, so the raw pointers it hands
 * out stay valid until Remove or Clear frees those items.
 */
#include "groups/GroupItem.h"

#include <algorithm>

namespace groups {

QString WithTrailingSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString WithoutTrailingSlash(const QString& folder)
{
    QString result = folder;
    // The size check keeps a lone "/" as it is; "a//" becomes "a".
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

QString TGroupItem::ParentPath() const
{
    const QString folder = WithoutTrailingSlash(Path);
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    // E.g. "/g/Serif/" gives "/g/", "/g" gives "/", and a name without "/" gives an empty text.
    return slash < 0 ? QString() : folder.left(slash + 1);
}

TGroupItem* TGroupList::Find(const QString& path) const
{
    // Items hold paths ending in "/", so the wanted path is brought to that form first; the search
    // is linear and returns the first match.
    const QString wanted = WithTrailingSlash(path);
    for (const auto& item : FItems)
        if (item->Path == wanted)
            return item.get();
    return nullptr;
}

TGroupItem* TGroupList::Add(std::unique_ptr<TGroupItem> item)
{
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

void TGroupList::Remove(const TGroupItem* item)
{
    std::erase_if(FItems, [item](const auto& own) { return own.get() == item; });
}

} // namespace groups
