#include "DesktopOpen.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

const QString kOpener = QStringLiteral("xdg-open");

} // namespace

QString OpenWithDefaultProgram(const QUrl& url)
{
    if (!url.isValid())
        return QStringLiteral("The address is not valid.");
    const QString opener = QStandardPaths::findExecutable(kOpener);
    if (opener.isEmpty())
        return QStringLiteral("The desktop's default program cannot be started: %1 was not found.").arg(kOpener);
    // One argument, no shell: the address reaches the opener as it stands, encoded.
    if (!QProcess::startDetached(opener, {url.toString(QUrl::FullyEncoded)}))
        return QStringLiteral("The desktop's default program could not be started (%1).").arg(opener);
    return {};
}

} // namespace platform
