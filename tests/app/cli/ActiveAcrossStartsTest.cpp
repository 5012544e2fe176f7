// quillmark-cli active across starts: the first start (no kept reads), a start that uses the
// reads an earlier one kept, and starts after a font file was changed in place with its time
// put back, replaced and removed give the same lines as a start without kept reads.

#include "IsolatedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

QString FontFolder()
{
    return QString::fromStdString(qmtest::IsolatedEnvironment::Global().UserFontFolder());
}

QString KeptReadsFile()
{
    return QString::fromStdString(qmtest::IsolatedEnvironment::Global().CacheHome()) + "/quillmark/kept-reads.bin";
}

QByteArray Active()
{
    QProcess process;
    process.start(QStringLiteral(QUILLMARK_CLI), {QStringLiteral("active")});
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The inode and change time of the kept-reads file: a start that writes it changes both.
std::pair<ino_t, long long> Written()
{
    struct stat status {};
    if (::stat(QFile::encodeName(KeptReadsFile()).constData(), &status) != 0)
        return {0, 0};
    return {status.st_ino, status.st_ctim.tv_sec * 1000000000LL + status.st_ctim.tv_nsec};
}

// A DejaVu font whose names say tag (six letters) instead of "DejaVu": the same size.
QByteArray Renamed(const QString& source, const QByteArray& tag)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = in.readAll();
    QByteArray wideFrom, wideTo;
    for (int i = 0; i < 6; ++i) {
        wideFrom.append('\0').append("DejaVu"[i]);
        wideTo.append('\0').append(tag[i]);
    }
    bytes.replace("DejaVu", tag);
    bytes.replace(wideFrom, wideTo);
    return bytes;
}

void Write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile out(path);
    ASSERT_TRUE(out.open(mode)) << path.toStdString();
    ASSERT_EQ(out.write(bytes), bytes.size());
}

TEST(ActiveAcrossStarts, KeptReadsChangeNothingShown)
{
    if (!QFileInfo::exists(kDejaVu + "DejaVuSans.ttf") || !QFileInfo::exists(kDejaVu + "DejaVuSansMono.ttf"))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    QDir().mkpath(FontFolder());
    const QString inPlace = FontFolder() + "/in-place.ttf";
    const QString replaced = FontFolder() + "/replaced.ttf";
    const QString removed = FontFolder() + "/removed.ttf";
    Write(inPlace, Renamed(kDejaVu + "DejaVuSans.ttf", "Keptaa"), QIODevice::WriteOnly);
    Write(replaced, Renamed(kDejaVu + "DejaVuSansMono.ttf", "Keptbb"), QIODevice::WriteOnly);
    Write(removed, Renamed(kDejaVu + "DejaVuSans.ttf", "Keptcc"), QIODevice::WriteOnly);
    QFile::remove(KeptReadsFile());

    struct TChange {
        const char* Name;
        std::function<void()> Apply;
        const char* Shown;  // a name the lines must then hold ("" for none)
        const char* Gone;   // a name they must no longer hold
    };
    const std::vector<TChange> changes = {
        {"installed", [] {}, "Keptaa Sans", ""},
        {"changed in place, its time put back",
         [&] {
             const auto modified = std::filesystem::last_write_time(inPlace.toStdString());
             Write(inPlace, Renamed(kDejaVu + "DejaVuSans.ttf", "Keptzz"), QIODevice::ReadWrite);
             std::filesystem::last_write_time(inPlace.toStdString(), modified);
         },
         // The system's listing may still give the old name: the folder's time did not change.
         "Keptzz Sans", ""},
        {"replaced",
         [&] {
             Write(replaced + ".new", Renamed(kDejaVu + "DejaVuSansMono.ttf", "Keptyy"), QIODevice::WriteOnly);
             ASSERT_TRUE(std::filesystem::exists(replaced.toStdString() + ".new"));
             std::filesystem::rename((replaced + ".new").toStdString(), replaced.toStdString());
         },
         "Keptyy Sans Mono", "Keptbb Sans Mono"},
        {"removed", [&] { QFile::remove(removed); }, "", "Keptcc Sans"},
    };
    for (const TChange& change : changes) {
        SCOPED_TRACE(change.Name);
        change.Apply();
        // Reads of files changed within the last second are not kept: the files settle first.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        // With the reads kept by the start before (none the first time).
        const QByteArray withEarlierReads = Active();
        QFile::remove(KeptReadsFile());
        const QByteArray withoutKeptReads = Active();
        ASSERT_TRUE(QFileInfo::exists(KeptReadsFile()));
        const auto written = Written();
        const QByteArray withKeptReads = Active();
        EXPECT_EQ(Written(), written) << "a start that finds every read kept writes nothing";

        EXPECT_EQ(withEarlierReads, withoutKeptReads);
        EXPECT_EQ(withKeptReads, withoutKeptReads);
        if (*change.Shown)
            EXPECT_TRUE(withoutKeptReads.contains(change.Shown));
        if (*change.Gone)
            EXPECT_FALSE(withoutKeptReads.contains(change.Gone));
    }
}

} // namespace
