/*
 * Turns the desktop's default program for a MIME type into a ready command line.
 * DefaultProgramCommand asks DefaultEntryOf for a desktop entry. That function first searches the
 * mimeapps.list files, the desktop-specific ones before the generic one and the config folders
 * before the application folders. It then falls back to each application folder's mimeinfo.cache,
 * skipping ids the user removed. The chosen entry is parsed by ReadKeyFile, and its Exec value (or
 * the named action's) is unescaped, split by ExecWords and given its arguments by CommandOf. No
 * state is kept, so every call rereads the files.
 */
#include "DesktopApplications.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <map>
#include <optional>

namespace platform {

namespace {

using TGroups = std::map<QString, std::map<QString, QString>>;

// An INI-like desktop file: "[Group]" headers and "Key=Value" lines.
TGroups ReadKeyFile(const QString& path)
{
    // An unreadable file gives the same empty map as a file with no entries. Keys before any
    // header land in the group named by the empty string.
    TGroups groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // "[MIME Cache]" becomes "MIME Cache". A repeated header adds to the group that
            // already exists rather than replacing it.
            group = line.mid(1, line.size() - 2);
            continue;
        }
        // Requiring equals > 0 drops lines without '=' and lines with an empty key. emplace keeps
        // the first value of a duplicated key, and "Name[de]" stays a key separate from "Name".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            groups[group].emplace(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

QString ValueOf(const TGroups& groups, const QString& group, const QString& key)
{
    // A missing group or key both give an empty string, which every caller treats as absent.
    const auto found = groups.find(group);
    if (found == groups.end())
        return {};
    const auto value = found->second.find(key);
    return value == found->second.end() ? QString() : value->second;
}

QStringList ListOf(const QString& value)
{
    // "a.desktop;b.desktop;" gives two ids, because the trailing ';' adds no empty item.
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QStringList ApplicationFolders()
{
    // Kept in the order Qt returns, so an entry in an earlier folder wins over one of the same id
    // in a later folder.
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

// The desktop entry of an id ("org.example.Viewer.desktop"); a '-' may stand for a subfolder.
QString DesktopEntryPath(const QString& id)
{
    // Every folder is tried in full before the next one.
    for (const QString& folder : ApplicationFolders()) {
        QString relative = id;
        while (true) {
            const QString path = folder + QLatin1Char('/') + relative;
            if (QFileInfo(path).isFile())
                return path;
            const qsizetype dash = relative.indexOf(QLatin1Char('-'));
            if (dash < 0)
                break;
            // Dashes become slashes one at a time from the left, cumulatively. "a-b-c.desktop"
            // tries "a-b-c.desktop", then "a/b-c.desktop", then "a/b/c.desktop", and no other
            // mixes.
            relative[dash] = QLatin1Char('/');
        }
    }
    return {};
}

QStringList MimeAppsListFiles()
{
    QStringList desktops;
    // "GNOME:Unity" gives "gnome" and "unity", so their files are named "gnome-mimeapps.list" and
    // "unity-mimeapps.list".
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << desktop.toLower();
    QStringList files;
    // For each folder the desktop-specific files are listed before the generic mimeapps.list, so
    // they are consulted first.
    auto addFolder = [&](const QString& folder) {
        for (const QString& desktop : desktops)
            files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    };
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        addFolder(folder);
    for (const QString& folder : ApplicationFolders())
        addFolder(folder);
    return files;
}

// The chosen entry: the first installed default of the mimeapps.list files, else the first
// installed entry that declares the type, unless the user removed that association.
QString DefaultEntryOf(const QString& mimeType)
{
    // Removals gathered from every file read so far filter only the mimeinfo.cache fallback, not
    // the Default Applications of a later file.
    QStringList removed;
    for (const QString& file : MimeAppsListFiles()) {
        const TGroups groups = ReadKeyFile(file);
        // A default whose entry is not installed is passed over for the next id, then the next
        // file.
        for (const QString& id : ListOf(ValueOf(groups, QStringLiteral("Default Applications"), mimeType)))
            if (const QString path = DesktopEntryPath(id); !path.isEmpty())
                return path;
        removed << ListOf(ValueOf(groups, QStringLiteral("Removed Associations"), mimeType));
    }
    for (const QString& folder : ApplicationFolders()) {
        const TGroups cache = ReadKeyFile(folder + QStringLiteral("/mimeinfo.cache"));
        // Within each folder's cache, ids are tried in listed order.
        for (const QString& id : ListOf(ValueOf(cache, QStringLiteral("MIME Cache"), mimeType)))
            if (!removed.contains(id))
                if (const QString path = DesktopEntryPath(id); !path.isEmpty())
                    return path;
    }
    return {};
}

// The escapes of a desktop entry's string values.
QString Unescaped(const QString& value)
{
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A lone backslash at the end is copied as it stands.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u's': result += QLatin1Char(' '); break;
        case u'n': result += QLatin1Char('\n'); break;
        case u't': result += QLatin1Char('\t'); break;
        case u'r': result += QLatin1Char('\r'); break;
        case u'\\': result += QLatin1Char('\\'); break;
        // An unknown escape keeps its backslash, so "\x" stays "\x".
        default: result += QLatin1Char('\\') + next;
        }
    }
    return result;
}

// The words of an Exec value: blanks separate them; inside double quotes a backslash keeps
// the next character.
QStringList ExecWords(const QString& exec)
{
    QStringList words;
    QString word;
    // inWord is set by an opening quote, so "" yields an empty word rather than nothing.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // An unterminated quote runs to the end of the value. A quote inside a word joins, so
        // foo"bar baz" gives the word foobar baz.
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size())
                word += exec[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                word += c;
        } else if (c == QLatin1Char('"')) {
            quoted = inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            // Only a space or a tab separates words, and runs of them give no empty words.
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

// The Exec words with the arguments in place of the file and URL codes; other codes dropped.
QStringList CommandOf(const QString& exec, const QString& name, const QStringList& arguments)
{
    QStringList result;
    // placed makes several file codes insert the arguments once, at the first code.
    bool placed = false;
    for (QString word : ExecWords(Unescaped(exec))) {
        static const QStringList kFileCodes = {QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"),
                                               QStringLiteral("%U")};
        // Only a word that is exactly a code is replaced.
        if (kFileCodes.contains(word)) {
            if (!placed)
                result << arguments;
            placed = true;
            continue;
        }
        if (word == QLatin1String("%i") || word == QLatin1String("%k"))
            continue;
        if (word == QLatin1String("%c")) {
            // %c becomes the entry's Name value, which is empty when the entry has none.
            result << name;
            continue;
        }
        // "100%%" becomes "100%".
        word.replace(QLatin1String("%%"), QLatin1String("%"));
        result << word;
    }
    // Without a file code the arguments are appended. Exec "viewer --new" with "/a.pdf" gives
    // viewer, --new, /a.pdf.
    if (!placed)
        result << arguments;
    return result;
}

} // namespace

QStringList DefaultProgramCommand(const QString& mimeType, const QString& verb, const QStringList& arguments)
{
    if (mimeType.trimmed().isEmpty())
        return {};
    // The trimmed type is the one looked up, so " text/plain " finds text/plain.
    const QString entry = DefaultEntryOf(mimeType.trimmed());
    if (entry.isEmpty())
        return {};
    const TGroups groups = ReadKeyFile(entry);
    const QString main = QStringLiteral("Desktop Entry");
    const QString name = ValueOf(groups, main, QStringLiteral("Name"));
    QString exec;
    // "open" matches case-insensitively, while an action name must match exactly and be listed in
    // Actions. A Desktop Action group alone is not enough.
    if (verb.isEmpty() || verb.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0)
        exec = ValueOf(groups, main, QStringLiteral("Exec"));
    else if (ListOf(ValueOf(groups, main, QStringLiteral("Actions"))).contains(verb))
        exec = ValueOf(groups, QStringLiteral("Desktop Action ") + verb, QStringLiteral("Exec"));
    if (exec.isEmpty())
        return {};
    const QStringList command = CommandOf(exec, name, arguments);
    // An empty first word leaves no program to run, so the result is empty.
    return command.isEmpty() || command.front().isEmpty() ? QStringList() : command;
}

} // namespace platform
