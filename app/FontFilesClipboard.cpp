/*
 * Puts font files on the clipboard and reads them back, in three formats at once: a URL list, the
 * GNOME copied-files text with its cut or copy line, and a shell item list of one folder line
 * followed by names. Reading tries the shell item list first, then the URLs, then the GNOME text,
 * and takes the move or copy effect from the GNOME line or the KDE cut flag. Files pasted for use
 * also get the .pfb partner of each .pfm file.
 */
#include "app/FontFilesClipboard.h"

#include "groups/LocalFileUrls.h"
#include "platform/FileOperations.h"
#include "platform/PathBytes.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace app {

namespace {

QString FolderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // "/a/x.ttf" gives "/a/"; a path without a slash gives an empty folder.
    return slash < 0 ? QString() : path.left(slash + 1);
}

// Without a slash, lastIndexOf gives -1, so the whole path is the name.
QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// A relative name as a URI reference: the bytes of the name percent-encoded.
QByteArray EncodedName(const QString& name) { return platform::EncodePath(name).toPercentEncoding(); }

QString DecodedName(const QByteArray& encoded) { return platform::DecodePath(QByteArray::fromPercentEncoding(encoded)); }

// "/a/x.ttf" and "/a/y.ttf" become the folder URL, then "\r\nx.ttf\r\ny.ttf". Without a shared
// folder, the first line stays empty and each later line is a full file URL.
QByteArray ShellItemListBytes(const TShellItemList& list)
{
    QByteArray bytes = list.Folder.isEmpty() ? QByteArray() : groups::UrlOfLocalPath(list.Folder).toEncoded();
    for (const QString& name : list.Names)
        bytes += "\r\n" + (list.Folder.isEmpty() ? groups::UrlOfLocalPath(name).toEncoded() : EncodedName(name));
    return bytes;
}

QStringList PathsOfShellItemList(const QByteArray& bytes)
{
    // Split at '\n'; trimming each line drops the '\r' that the writer puts before it.
    const QList<QByteArray> lines = bytes.split('\n');
    // Fewer than two lines means there is no item line at all.
    if (lines.size() < 2)
        return {};
    TShellItemList list;
    const QByteArray folder = lines.first().trimmed();
    if (!folder.isEmpty()) {
        const QStringList paths = groups::LocalPathsOf({QUrl::fromEncoded(folder)});
        if (paths.isEmpty())
            return {};
        // The folder gets a trailing slash so that PathsOf can join it to each name directly.
        list.Folder = paths.first().endsWith(QLatin1Char('/')) ? paths.first() : paths.first() + QLatin1Char('/');
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        if (list.Folder.isEmpty()) {
            list.Names << groups::LocalPathsOf({QUrl::fromEncoded(line)});
            continue;
        }
        const QString name = DecodedName(line);
        // A name is one entry of the folder, never a way out of it.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
            continue;
        list.Names << name;
    }
    return PathsOf(list);
}

// The URLs after the first line of x-special/gnome-copied-files.
QStringList PathsOfGnomeCopiedFiles(const QByteArray& bytes)
{
    QList<QUrl> urls;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (const QByteArray line = lines[i].trimmed(); !line.isEmpty())
            urls << QUrl::fromEncoded(line);
    return groups::LocalPathsOf(urls);
}

TPreferredEffect EffectOf(const QMimeData& data)
{
    const QString gnome = QString::fromLatin1(data.data(QLatin1String(kGnomeCopiedFilesFormat)));
    // "cut" on the first line of the GNOME text, or "1" in the KDE flag, means a move; anything
    // else, including no data, means a copy.
    if (gnome.section(QLatin1Char('\n'), 0, 0).trimmed() == QLatin1String("cut"))
        return TPreferredEffect::Move;
    if (data.data(QLatin1String(kKdeCutSelectionFormat)).trimmed() == "1")
        return TPreferredEffect::Move;
    return TPreferredEffect::Copy;
}

QStringList PathsOffered(const QMimeData& data)
{
    // The first format that yields any path wins; later formats are not merged in.
    QStringList paths = PathsOfShellItemList(data.data(QLatin1String(kShellItemListFormat)));
    if (paths.isEmpty() && data.hasUrls())
        paths = groups::LocalPathsOf(data.urls());
    if (paths.isEmpty())
        paths = PathsOfGnomeCopiedFiles(data.data(QLatin1String(kGnomeCopiedFilesFormat)));
    return paths;
}

} // namespace

TShellItemList ShellItemListOf(const QStringList& files)
{
    TShellItemList list;
    if (files.isEmpty())
        return list;
    const QString folder = FolderOf(files.first());
    // A folder is shared only when every file has the same non-empty folder; "/a/x" with "/b/y"
    // keeps the full paths as names.
    const bool shared = !folder.isEmpty()
        && std::all_of(files.begin(), files.end(), [&folder](const QString& file) { return FolderOf(file) == folder; });
    if (!shared) {
        list.Names = files;
        return list;
    }
    list.Folder = folder;
    for (const QString& file : files)
        list.Names << NameOf(file);
    return list;
}

QStringList PathsOf(const TShellItemList& list)
{
    if (list.Folder.isEmpty())
        return list.Names;
    QStringList paths;
    for (const QString& name : list.Names)
        paths << list.Folder + name;
    return paths;
}

QMimeData* FontFilesData(const QStringList& files, TPreferredEffect effect)
{
    // No files give no data; otherwise the caller takes the new QMimeData.
    if (files.isEmpty())
        return nullptr;
    QList<QUrl> urls;
    // For a move the GNOME text reads "cut", followed by one file URL per line.
    QByteArray gnome = effect == TPreferredEffect::Move ? "cut" : "copy";
    for (const QString& file : files) {
        const QUrl url = groups::UrlOfLocalPath(file);
        urls << url;
        gnome += "\n" + url.toEncoded();
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    data->setData(QLatin1String(kGnomeCopiedFilesFormat), gnome);
    if (effect == TPreferredEffect::Move)
        data->setData(QLatin1String(kKdeCutSelectionFormat), "1");
    data->setData(QLatin1String(kShellItemListFormat), ShellItemListBytes(ShellItemListOf(files)));
    // The plain text holds the paths, one per line.
    data->setText(files.join(QLatin1Char('\n')));
    return data;
}

TOfferedFiles ReadOfferedFiles(const QMimeData* data)
{
    TOfferedFiles offered;
    if (!data)
        return offered;
    // Outline partners are added here only; OfferedPaths answers the paths exactly as offered.
    offered.Files = WithOutlineFiles(PathsOffered(*data));
    offered.Effect = EffectOf(*data);
    return offered;
}

QStringList OfferedPaths(const QMimeData* data) { return data ? PathsOffered(*data) : QStringList(); }

bool OffersFiles(const QMimeData* data)
{
    if (!data)
        return false;
    // Having either format is enough, even when its content yields no path; otherwise at least one
    // URL must be a local file.
    if (data->hasFormat(QLatin1String(kShellItemListFormat)) || data->hasFormat(QLatin1String(kGnomeCopiedFilesFormat)))
        return true;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

QStringList WithOutlineFiles(const QStringList& files)
{
    QStringList all;
    const auto add = [&all](const QString& file) {
        // Repeated paths are kept once, in the order they first appear.
        if (!all.contains(file))
            all << file;
    };
    for (const QString& file : files) {
        add(file);
        if (!file.endsWith(QLatin1String(".pfm"), Qt::CaseInsensitive))
            continue;
        // "/f/Arial.PFM" looks for "Arial.pfb". A folder entry such as "ARIAL.PFB" matches without
        // regard to case; without any match, "/f/Arial.pfb" is added.
        const QString wanted = NameOf(file).chopped(4) + QStringLiteral(".pfb");
        QString partner = FolderOf(file) + wanted;
        for (const platform::TFolderEntry& entry : platform::ReadFolder(FolderOf(file)))
            if (NameOf(entry.Path).compare(wanted, Qt::CaseInsensitive) == 0) {
                partner = entry.Path;
                break;
            }
        add(partner);
    }
    return all;
}

} // namespace app
