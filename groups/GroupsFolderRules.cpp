/*
 * Decides whether a folder may serve as the groups folder. Its absolute, cleaned path is tested
 * against a fixed list of top-level system folders. It is then tested again after its symbolic
 * links are resolved. Resolution walks up to the nearest existing parent, so a folder not yet
 * created is judged by where it would be made.
 */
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
    // Any top folder starting with "lib" counts, e.g. "lib", "lib64" or "libexec".
    return top.startsWith(QLatin1String("lib"));
}

// The folder with its symbolic links resolved. A folder that does not exist yet is resolved
// through its nearest existing parent: the program would create it there.
QString ResolvedFolder(const QString& cleanPath)
{
    QString existing = cleanPath;
    QString rest;
    // E.g. for "/home/u/new/groups" with only "/home/u" existing, rest grows to "new" and then
    // "new/groups". The result is the canonical "/home/u" joined with "new/groups".
    while (!existing.isEmpty()) {
        const QString canonical = platform::CanonicalPath(existing);
        if (!canonical.isEmpty())
            return rest.isEmpty() ? canonical : QDir::cleanPath(canonical + QLatin1Char('/') + rest);
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            break;
        const QString name = existing.mid(slash + 1);
        rest = rest.isEmpty() ? name : name + QLatin1Char('/') + rest;
        // When the last "/" is the first character, the walk moves on to "/" itself, so the root
        // is the last folder tried.
        existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
    }
    return {};
}

} // namespace

bool IsSystemWideFolder(const QString& folder)
{
    const QString absolute = platform::AbsolutePath(folder.trimmed());
    if (absolute.isEmpty())
        return false;
    // The unresolved path is tested first, so a system path is refused even when it cannot be
    // resolved.
    if (IsSystemPath(QDir::cleanPath(absolute)))
        return true;
    const QString resolved = ResolvedFolder(QDir::cleanPath(absolute));
    return !resolved.isEmpty() && IsSystemPath(QDir::cleanPath(resolved));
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
