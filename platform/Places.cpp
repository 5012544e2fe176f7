/*
 * Resolves the program's folders from environment variables, falling back to freedesktop defaults
 * below the home folder. HomeFolder is the root of every default, and the XDG getters feed the
 * data, config and state folders. SessionFolder feeds the session font folder. ExecutableFolder
 * asks the application object when one exists, else resolves /proc/self/exe. ProgramFolder and
 * LogFolder probe the file system beside that folder before falling back. Nothing here creates a
 * folder, and each call reads the environment again.
 */
#include "Places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace platform::places {

namespace {

QString Env(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// An XDG variable counts only when it holds an absolute path (the basedir rules).
QString XdgOrDefault(const char* name, const char* relativeToHome)
{
    // Example: XDG_DATA_HOME="data" is relative, so it is ignored and the result is
    // $HOME/.local/share.
    const QString value = Env(name);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(HomeFolder() + QLatin1Char('/') + QLatin1String(relativeToHome));
}

constexpr const char* kInstalledDataFolder = QUILLMARK_INSTALL_DATADIR;

} // namespace

QString HomeFolder()
{
    const QString home = Env("HOME");
    // An unset or empty HOME falls back to Qt's own home path.
    return home.isEmpty() ? QDir::homePath() : QDir::cleanPath(home);
}

QString XdgDataHome() { return XdgOrDefault("XDG_DATA_HOME", ".local/share"); }
QString XdgConfigHome() { return XdgOrDefault("XDG_CONFIG_HOME", ".config"); }
QString XdgStateHome() { return XdgOrDefault("XDG_STATE_HOME", ".local/state"); }
QString XdgCacheHome() { return XdgOrDefault("XDG_CACHE_HOME", ".cache"); }

QString UserFontFolder()
{
    // Root without an explicit XDG_DATA_HOME installs into the system-wide local font folder
    // instead of below root's home.
    if (::geteuid() == 0 && Env("XDG_DATA_HOME").isEmpty())
        return QStringLiteral("/usr/local/share/fonts");
    return XdgDataHome() + QStringLiteral("/fonts");
}

QString SessionFolder()
{
    const QString runtime = Env("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return QDir::cleanPath(runtime) + QStringLiteral("/quillmark");
    // Without a usable runtime folder, the real user id keeps users apart: uid 1000 gives
    // /tmp/quillmark-1000.
    return QStringLiteral("/tmp/quillmark-%1").arg(::getuid());
}

QString SessionFontFolder() { return SessionFolder() + QStringLiteral("/fonts"); }
QString DataFolder() { return XdgDataHome() + QStringLiteral("/quillmark"); }
QString ConfigFolder() { return XdgConfigHome() + QStringLiteral("/quillmark"); }
QString StateFolder() { return XdgStateHome() + QStringLiteral("/quillmark"); }

QString ExecutableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // section(..., 0, -2) keeps everything before the last slash, so a resolved /usr/bin/quillmark
    // gives /usr/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString ProgramFolder(const QString& probe)
{
    const QString beside = ExecutableFolder();
    if (QFileInfo::exists(beside + QLatin1Char('/') + probe))
        return beside;
    // The build tree, and an install moved to another prefix, keep it beside bin/.
    const QString relative = QDir::cleanPath(beside + QStringLiteral("/../share/quillmark"));
    if (QFileInfo(relative).isDir())
        return relative;
    // The last resort is the folder fixed at build time, returned without checking that it exists.
    return QString::fromUtf8(kInstalledDataFolder);
}

QString LogFolder()
{
    const QString beside = ExecutableFolder() + QStringLiteral("/log");
    const QFileInfo info(beside);
    // A writable log folder beside the executable wins; otherwise the per-user state folder is
    // used, whether it exists or not.
    if (info.isDir() && info.isWritable())
        return beside;
    return StateFolder() + QStringLiteral("/log");
}

} // namespace platform::places
