/*
 * Makes the folders and files the group tests work on, all below the isolated environment's
 * scratch folder, and gives the path of the isolated Trash. FreshFolder deletes whatever an
 * earlier test or run left under its name before making it again. This way each test starts from
 * an empty folder.
 */
#include "GroupsTestFolders.h"

#include "IsolatedEnvironment.h"

#include <QDir>
#include <QFile>

namespace groupstest {

QString FreshFolder(const QString& name)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QLatin1Char('/') + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void MakeFolder(const QString& folder)
{
    QDir().mkpath(folder);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QString DejaVu(const char* fileName)
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(fileName);
}

QString CopyOfSystemFont(const QString& systemFont, const QString& folder, const QString& name)
{
    if (!QFile::exists(systemFont))
        return QString();
    const QString path = folder + QLatin1Char('/') + name;
    // The old file is removed first because QFile::copy does not overwrite an existing file. A
    // second run would otherwise keep the old copy and report a failure.
    QFile::remove(path);
    return QFile::copy(systemFont, path) ? path : QString();
}

QString TrashFiles()
{
    return QString::fromStdString(qmtest::IsolatedEnvironment::Global().DataHome()) + QStringLiteral("/Trash/files");
}

} // namespace groupstest
