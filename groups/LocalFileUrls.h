#pragma once

// Dragged files as file URLs, byte for byte: a name that is not UTF-8 keeps its bytes (Qt's
// toLocalFile would turn them into U+FFFD, which names another file).

#include <QList>
#include <QStringList>
#include <QUrl>

namespace groups {

QStringList LocalPathsOf(const QList<QUrl>& urls);
QUrl UrlOfLocalPath(const QString& path);

} // namespace groups
