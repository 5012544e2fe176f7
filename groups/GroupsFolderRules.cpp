#include "groups/GroupsFolderRules.h"

#include "platform/FileOperations.h"

#include <QDir>

namespace groups {

namespace {

bool IsSystemPath(const QString& cleanPath)
{
    if (cleanPath == QLatin1String("/"))
        return true;
    // The first component decides: "/usr/share/x" lies below "/usr".
    const QString top = cleanPath.section(QLatin1Char('/'), 1, 1);
    static const char* const kSystemFolders[] = {"usr", "etc", "var", "bin", "sbin", "boot", "proc", "sys", "dev", "run"};
    for (const char* folder : kSystemFolders)
        if (top == QLatin1String(folder))
            return true;
    return top.startsWith(QLatin1String("lib"));
}

} // namespace

bool IsSystemWideFolder(const QString& folder)
{
    const QString absolute = platform::AbsolutePath(folder.trimmed());
    if (absolute.isEmpty())
        return false;
    if (IsSystemPath(QDir::cleanPath(absolute)))
        return true;
    const QString canonical = platform::CanonicalPath(absolute);
    return !canonical.isEmpty() && IsSystemPath(QDir::cleanPath(canonical));
}

QString GroupsFolderError(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return QString::fromLatin1(kGroupsFolderEmpty);
    if (IsSystemWideFolder(folder))
        return QString::fromLatin1(kGroupsFolderSystemWide);
    return QString();
}

} // namespace groups
