/*
 * Gathers what the about box shows of the system: the distribution from an os-release file, read
 * line by line for PRETTY_NAME, NAME and VERSION; the kernel from uname; and the memory from
 * sysinfo. Each reader returns an empty value when its source fails rather than raising.
 */
#include "platform/SystemDescription.h"

#include <QFile>
#include <QStringList>

#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace platform {

namespace {

// One os-release value: quoted with ' or " (backslash escapes inside double quotes), or bare.
QString UnquotedValue(const QString& raw)
{
    const QString value = raw.trimmed();
    // Under two characters there can be no pair of quotes; a lone '"' is returned as it stands.
    if (value.size() < 2)
        return value;
    const QChar quote = value.front();
    if ((quote != QLatin1Char('"') && quote != QLatin1Char('\'')) || value.back() != quote)
        return value;
    const QString inner = value.mid(1, value.size() - 2);
    if (quote == QLatin1Char('\''))
        return inner;
    QString text;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        // The character after a backslash is taken literally: a\"b gives a"b. A trailing backslash
        // with nothing after it is kept.
        if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size())
            ++i;
        text += inner[i];
    }
    return text;
}

} // namespace

QString DistributionNameFrom(const QString& osReleaseFile)
{
    QFile file(osReleaseFile);
    // The file is a few hundred bytes; anything far larger is not an os-release file.
    constexpr qint64 kMaximumSize = 64 * 1024;
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString pretty, name, version;
    // Only the first 64 KiB is read; a longer file is parsed from that part alone.
    const QStringList lines = QString::fromUtf8(file.read(kMaximumSize)).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // An index of -1 (no '=') or 0 (no key) skips the line, as do comments.
        if (equals <= 0 || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(equals).trimmed();
        // A key that appears twice keeps its last value.
        const QString value = UnquotedValue(line.mid(equals + 1)).simplified();
        if (key == QLatin1String("PRETTY_NAME"))
            pretty = value;
        else if (key == QLatin1String("NAME"))
            name = value;
        else if (key == QLatin1String("VERSION"))
            version = value;
    }
    if (!pretty.isEmpty())
        return pretty;
    // NAME "Debian" and VERSION "12" give "Debian 12". When both are empty the trimmed result is
    // empty, so DistributionName tries the next file.
    return (name + QLatin1Char(' ') + version).trimmed();
}

QString DistributionName()
{
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        const QString name = DistributionNameFrom(QString::fromLatin1(path));
        if (!name.isEmpty())
            return name;
    }
    return {};
}

TKernelRelease KernelRelease()
{
    utsname system{};
    if (uname(&system) != 0)
        return {};
    return {QString::fromLocal8Bit(system.sysname), QString::fromLocal8Bit(system.release)};
}

std::optional<std::uint64_t> PhysicalMemoryKB()
{
    struct sysinfo info{};
    if (sysinfo(&info) != 0 || info.mem_unit == 0)
        return std::nullopt;
    // totalram counts units of mem_unit bytes. Multiplying in 64 bits before dividing keeps large
    // totals intact: 8,000,000 units of 4096 bytes give 32,000,000 KB.
    return static_cast<std::uint64_t>(info.totalram) * info.mem_unit / 1024;
}

} // namespace platform
