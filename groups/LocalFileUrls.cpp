/*
 * Converts between file URLs and local paths through raw bytes. Percent-encoding and the platform
 * path codec carry the file name's exact bytes both ways.
 */
#include "groups/LocalFileUrls.h"

#include "platform/PathBytes.h"

namespace groups {

QStringList LocalPathsOf(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        // A fully encoded path holds only ASCII, so the Latin-1 conversion loses nothing, and
        // percent-decoding yields the name's bytes.
        const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!bytes.isEmpty())
            paths << platform::DecodePath(bytes);
    }
    return paths;
}

QUrl UrlOfLocalPath(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    // Every byte except "/" is percent-encoded, so the URL carries the path's bytes unchanged.
    url.setPath(QString::fromLatin1(platform::EncodePath(path).toPercentEncoding("/")), QUrl::TolerantMode);
    return url;
}

} // namespace groups
