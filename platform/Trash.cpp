// The freedesktop Trash, written here rather than taken from Qt or GIO: Qt's
// QFile::moveToTrash of Debian 12 falls back to the current folder when the home Trash cannot
// be made and retries an unwritable Trash forever, and GIO refuses the Trash of a tmpfs.
// Every failure here ends the attempt at once, and the file stays where it was.

#include "Trash.h"

#include "FileOperations.h"
#include "PathBytes.h"
#include "Places.h"

#include <QDateTime>
#include <QUrl>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Names tried for one file in one Trash before giving up ("name.2.ext", "name.3.ext", ...).
constexpr int kMaxTrashNames = 1000;

QString ParentOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool StatOf(const QString& path, struct stat& info) { return ::lstat(EncodePath(path).constData(), &info) == 0; }

// Through links: a data folder may be a link to another file system.
bool FollowedStatOf(const QString& path, struct stat& info) { return ::stat(EncodePath(path).constData(), &info) == 0; }

// The device of path, or of its nearest existing parent.
dev_t DeviceOf(QString path)
{
    struct stat info {};
    while (!FollowedStatOf(path, info) && path != QLatin1String("/"))
        path = ParentOf(path);
    return info.st_dev;
}

// The top folder of the file system that holds path (path's device).
QString TopFolderOf(const QString& path, dev_t device)
{
    QString top = path;
    while (top != QLatin1String("/")) {
        const QString parent = ParentOf(top);
        struct stat info {};
        if (!FollowedStatOf(parent, info) || info.st_dev != device)
            break;
        top = parent;
    }
    return top;
}

enum class TLinks { Refused, Followed };

// A folder of ours: made when missing (0700), and then a folder owned by us. The Trash of a
// shared file system must not be a link (another user could point it anywhere); the home
// Trash may be one.
TFileResult OwnFolder(const QString& folder, TLinks links = TLinks::Refused)
{
    const QByteArray bytes = EncodePath(folder);
    if (::mkdir(bytes.constData(), 0700) != 0 && errno != EEXIST)
        return TFileResult::Failure(errno, folder);
    struct stat info {};
    const int status = links == TLinks::Followed ? ::stat(bytes.constData(), &info) : ::lstat(bytes.constData(), &info);
    if (status != 0)
        return TFileResult::Failure(errno, folder);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return TFileResult::Failure(S_ISDIR(info.st_mode) ? EPERM : ENOTDIR, folder);
    return TFileResult::Success();
}

// $topdir/.Trash/$uid when $topdir/.Trash is a real folder with the sticky bit, else
// $topdir/.Trash-$uid.
QString TopTrashFolder(const QString& top)
{
    const QString base = top == QLatin1String("/") ? QString() : top;
    const QString uid = QString::number(::geteuid());
    struct stat shared {};
    if (StatOf(base + QStringLiteral("/.Trash"), shared) && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX)
        && OwnFolder(base + QStringLiteral("/.Trash/") + uid).Ok())
        return base + QStringLiteral("/.Trash/") + uid;
    return base + QStringLiteral("/.Trash-") + uid;
}

QString CandidateName(const QString& name, int number)
{
    if (number == 1)
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return name + QLatin1Char('.') + QString::number(number);
    return name.left(dot) + QLatin1Char('.') + QString::number(number) + name.mid(dot);
}

QByteArray InfoText(const QString& originalPath)
{
    return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(EncodePath(originalPath), "/") + "\nDeletionDate="
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + "\n";
}

TFileResult WriteInfo(const QString& infoPath, const QByteArray& text)
{
    const QByteArray bytes = EncodePath(infoPath);
    // O_EXCL claims the name; any error but a taken name ends the attempt.
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return TFileResult::Failure(errno, infoPath);
    const ssize_t written = ::write(fd, text.constData(), static_cast<std::size_t>(text.size()));
    const int writeError = written == text.size() ? 0 : (written < 0 ? errno : ENOSPC);
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (writeError == 0 && closeError == 0)
        return TFileResult::Success();
    ::unlink(bytes.constData());
    return TFileResult::Failure(writeError != 0 ? writeError : closeError, infoPath);
}

// Into trash (its files and info folders); originalPath is what the info file records.
TFileResult MoveInto(const QString& trash, const QString& file, const QString& originalPath, TLinks links)
{
    for (const QString& folder : {trash, trash + QStringLiteral("/files"), trash + QStringLiteral("/info")})
        if (const TFileResult made = OwnFolder(folder, links); !made.Ok())
            return made;
    const QByteArray text = InfoText(originalPath);
    for (int number = 1; number <= kMaxTrashNames; ++number) {
        const QString name = CandidateName(NameOf(file), number);
        const QString infoPath = trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo");
        const TFileResult info = WriteInfo(infoPath, text);
        if (info.Error == EEXIST)
            continue;
        if (!info.Ok())
            return info;
        const TFileResult moved = RenameNoReplace(file, trash + QStringLiteral("/files/") + name);
        if (moved.Ok())
            return moved;
        ::unlink(EncodePath(infoPath).constData());
        if (moved.Error != EEXIST)
            return moved;
    }
    return TFileResult::FailureWithText(EEXIST, trash + QStringLiteral(": no free name in the Trash"));
}

} // namespace

TFileResult MoveToTrash(const QString& path)
{
    const QString file = AbsolutePath(path);
    struct stat info {};
    if (file.isEmpty() || !StatOf(file, info))
        return TFileResult::Failure(file.isEmpty() ? ENOENT : errno, path);
    const QString dataHome = places::XdgDataHome();
    if (!dataHome.startsWith(QLatin1Char('/')))
        return TFileResult::FailureWithText(ENOENT, path + QStringLiteral(": there is no home folder for the Trash"));
    const QString homeTrash = dataHome + QStringLiteral("/Trash");
    if (DeviceOf(homeTrash) == info.st_dev) {
        if (const TFileResult made = MakeFolders(dataHome); !made.Ok())
            return made;
        return MoveInto(homeTrash, file, file, TLinks::Followed);
    }
    // Another file system: its own Trash, which records the path below its top folder.
    const QString top = TopFolderOf(ParentOf(file), info.st_dev);
    const QString relative = top == QLatin1String("/") ? file.mid(1) : file.mid(top.size() + 1);
    return MoveInto(TopTrashFolder(top), file, relative, TLinks::Refused);
}

} // namespace platform
