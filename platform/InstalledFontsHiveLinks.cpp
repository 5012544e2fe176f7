#include "platform/InstalledFontsHiveLinks.h"

#include "platform/RegistryHive.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <algorithm>
#include <vector>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<unsigned> GTemporaryNumber{0};

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Font names are text from a font file: "/" would reach into other folders, a leading "."
// hides the link or names "." and "..", and control characters make names no one can type.
// Those become "_"; a name too long for the file system is cut at a character boundary.
QString SafeBaseName(const QString& name, qsizetype suffixBytes)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe.append(c == QLatin1Char('/') || c.unicode() < 0x20 || c.unicode() == 0x7f ? QLatin1Char('_') : c);
    if (safe.trimmed().isEmpty())
        safe = QStringLiteral("_") + safe;
    if (safe.startsWith(QLatin1Char('.')))
        safe[0] = QLatin1Char('_');
    // Room for the largest " (n)" of the free-name search and the extension.
    const qsizetype room = NAME_MAX - suffixBytes - 8;
    while (QFile::encodeName(safe).size() > room)
        safe.chop(safe.size() >= 2 && safe.at(safe.size() - 1).isLowSurrogate() ? 2 : 1);
    return safe;
}

QString Extension(const QString& target)
{
    const QString suffix = QFileInfo(target).suffix();
    return suffix.isEmpty() ? suffix : QLatin1Char('.') + suffix;
}

void CreateFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        throw RegistryHiveError(QStringLiteral("Could not create the folder %1: %2")
                                    .arg(folder, QString::fromStdString(error.message())));
}

} // namespace

namespace {

enum class LinkState { Free, Ours, Replaceable, Taken };

LinkState StateOf(const QString& linkPath, const QString& target)
{
    struct stat existing {};
    if (::lstat(QFile::encodeName(linkPath).constData(), &existing) != 0)
        return LinkState::Free;
    if (!S_ISLNK(existing.st_mode))
        return LinkState::Taken;
    const QFileInfo link(linkPath);
    if (link.symLinkTarget() == target)
        return LinkState::Ours;
    // A link whose file is gone installs nothing: it may be pointed elsewhere.
    return link.exists() ? LinkState::Taken : LinkState::Replaceable;
}

void CreateLink(const QString& folder, const QString& linkPath, const QString& target, LinkState state)
{
    const QByteArray link = QFile::encodeName(linkPath);
    const QByteArray targetBytes = QFile::encodeName(target);
    if (state == LinkState::Free) {
        // symlink() never replaces: a name taken meanwhile by another process fails here.
        if (::symlink(targetBytes.constData(), link.constData()) != 0) {
            const int error = errno;
            throw RegistryHiveError(QStringLiteral("Could not create the link %1: %2").arg(linkPath, ErrnoText(error)));
        }
        return;
    }
    // A dead link is replaced by a new link under a temporary name renamed over it: the name
    // never points nowhere in between.
    const QByteArray temporary = QFile::encodeName(
        folder + QStringLiteral("/.quillmark-link-%1-%2.tmp").arg(::getpid()).arg(++GTemporaryNumber));
    ::unlink(temporary.constData());
    if (::symlink(targetBytes.constData(), temporary.constData()) != 0) {
        const int error = errno;
        throw RegistryHiveError(QStringLiteral("Could not create the link %1: %2").arg(linkPath, ErrnoText(error)));
    }
    if (::rename(temporary.constData(), link.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        throw RegistryHiveError(QStringLiteral("Could not create the link %1: %2").arg(linkPath, ErrnoText(error)));
    }
}

// Highest " (n)" tried for a link name that other files hold.
constexpr int kMaxLinkNumber = 999;

} // namespace

QStringList PlaceFontLinks(const QString& folder, const QString& name, const QStringList& targets)
{
    if (name.trimmed().isEmpty() || targets.isEmpty())
        throw RegistryHiveError(QStringLiteral("\"%1\" cannot name a link to a font file").arg(name));
    qsizetype suffixBytes = 0;
    for (const QString& target : targets)
        suffixBytes = std::max(suffixBytes, QFile::encodeName(Extension(target)).size());
    const QString base = SafeBaseName(name, suffixBytes);
    CreateFolder(folder);

    for (int number = -1; number <= kMaxLinkNumber; ++number) {
        const QString candidate = number < 0 ? base : base + QStringLiteral(" (%1)").arg(number);
        QStringList links;
        std::vector<LinkState> states;
        for (const QString& target : targets) {
            links.append(folder + QLatin1Char('/') + candidate + Extension(target));
            states.push_back(StateOf(links.back(), target));
        }
        if (std::find(states.begin(), states.end(), LinkState::Taken) != states.end())
            continue;
        QStringList created;
        try {
            for (qsizetype i = 0; i < links.size(); ++i) {
                if (states[i] == LinkState::Ours)
                    continue;
                CreateLink(folder, links[i], targets[i], states[i]);
                created.append(links[i]);
            }
        } catch (const RegistryHiveError&) {
            for (const QString& link : created)
                ::unlink(QFile::encodeName(link).constData());
            throw;
        }
        return links;
    }
    throw RegistryHiveError(QStringLiteral("No free name for a link named \"%1\" in %2").arg(name, folder));
}

void RemoveFontLink(const QString& linkPath)
{
    if (::unlink(QFile::encodeName(linkPath).constData()) != 0 && errno != ENOENT) {
        const int error = errno;
        throw RegistryHiveError(QStringLiteral("Could not remove the link %1: %2").arg(linkPath, ErrnoText(error)));
    }
}

} // namespace platform
