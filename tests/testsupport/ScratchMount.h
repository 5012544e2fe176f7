#pragma once

// Real file-system faults for tests, as root: a small tmpfs (full disks), a read-only tmpfs,
// an immutable folder (chattr +i). Each undoes itself; Active() is false where the machine
// does not allow it (not root), and the test skips with that reason.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>

#include <unistd.h>

namespace qmtest {

inline bool RunsAsRoot() { return ::geteuid() == 0; }

// A tmpfs of sizeKiB mounted on folder (created) while the object lives.
class TmpfsMount {
public:
    TmpfsMount(QString folder, int sizeKiB) : FFolder(std::move(folder))
    {
        QDir().mkpath(FFolder);
        FActive = RunsAsRoot()
            && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                           QStringLiteral("size=%1k,mode=0777").arg(sizeKiB),
                                                           QStringLiteral("tmpfs"), FFolder}) == 0;
    }
    ~TmpfsMount()
    {
        if (FActive)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), FFolder});
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Active() const { return FActive; }
    const QString& Folder() const { return FFolder; }
    // Remounts it read-only.
    bool MakeReadOnly()
    {
        return FActive
            && QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,ro"), FFolder}) == 0;
    }

private:
    QString FFolder;
    bool FActive = false;
};

// chattr +i on a folder while the object lives: not even root may add or remove entries.
class ImmutableFolder {
public:
    explicit ImmutableFolder(QString folder) : FFolder(std::move(folder))
    {
        FActive = RunsAsRoot() && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), FFolder}) == 0;
    }
    ~ImmutableFolder()
    {
        if (FActive)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), FFolder});
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool Active() const { return FActive; }

private:
    QString FFolder;
    bool FActive = false;
};

// Every file below folder (links not followed) with the SHA-256 of its bytes, by path
// relative to the folder: two of these compare equal exactly when no file was lost, added,
// changed or moved.
inline QMap<QString, QByteArray> Checksums(const QString& folder)
{
    QMap<QString, QByteArray> sums;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
        sums.insert(QDir(folder).relativeFilePath(path), hash.result().toHex());
    }
    return sums;
}

} // namespace qmtest
