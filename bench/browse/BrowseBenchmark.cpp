// browse: the folder scan of the Browse tab over one folder: the time until the first added
// batch reaches the main thread (the first rows), the whole scan, an incremental rescan of the
// unchanged folder, the set-up of the folder's change notification, and the peak resident
// set; beside them, in the same run, `find` over the same folder with a font-extension
// filter, and the ratio of the whole scan to it. Prints milliseconds.
//
//   browse [--recursive] [--rounds N] [--no-find] FOLDER

#include "catalogue/BrowseFontsThreadUnit.h"
#include "catalogue/FontFileList.h"
#include "platform/ShellNotify.h"
#include "support/ProgramServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

namespace {

struct TRun {
    qint64 FirstBatchMs = -1;
    qint64 TotalMs = 0;
    int Faces = 0;
    int Batches = 0;
};

TRun Scan(catalogue::TFontFileList& files, const QString& folder, bool recursive, bool fresh)
{
    TRun run;
    catalogue::TBrowseFontsThread thread(files, recursive, folder);
    thread.SetFreeOnTerminate(false);
    if (fresh)
        thread.Forget();
    QEventLoop loop;
    QElapsedTimer clock;
    thread.OnAdded = [&](catalogue::TFontItems& items, bool&, catalogue::TBaseFontsThreadEx&) {
        if (run.FirstBatchMs < 0)
            run.FirstBatchMs = clock.elapsed();
        run.Faces += static_cast<int>(items.size());
        ++run.Batches;
    };
    thread.OnFinished = [&](catalogue::TBaseFontsThreadEx&, bool) { loop.quit(); };
    clock.start();
    thread.Resume();
    loop.exec();
    thread.wait();
    run.TotalMs = clock.elapsed();
    return run;
}

// find over the same tree, printing the font files as the scan picks them by name.
qint64 FindMs(const QString& folder, bool recursive, int& files)
{
    QStringList arguments{folder};
    if (!recursive)
        arguments << QStringLiteral("-maxdepth") << QStringLiteral("1");
    arguments << QStringLiteral("-type") << QStringLiteral("f") << QStringLiteral("(");
    const char* const extensions[] = {"ttf", "otf", "ttc", "otc", "fon", "fnt", "pfm", "pfb", "pfa", "afm", "t1"};
    for (const char* extension : extensions) {
        if (extension != extensions[0])
            arguments << QStringLiteral("-o");
        arguments << QStringLiteral("-iname") << QStringLiteral("*.") + QLatin1String(extension);
    }
    arguments << QStringLiteral(")");
    QProcess find;
    QElapsedTimer clock;
    clock.start();
    find.start(QStringLiteral("find"), arguments);
    find.waitForFinished(-1);
    const qint64 ms = clock.elapsed();
    files = static_cast<int>(find.readAllStandardOutput().count('\n'));
    return ms;
}

// The change notification the Browse tab sets up for the folder, in the main thread.
qint64 WatchMs(const QString& folder, bool recursive)
{
    platform::TShellNotify watch;
    watch.SetNotifyEvents(platform::TNotifyEvents::FolderContents());
    watch.SetPath(folder);
    watch.SetRecursive(recursive);
    QElapsedTimer clock;
    clock.start();
    try {
        watch.SetActive(true);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "watch: %s\n", error.what());
    }
    return clock.elapsed();
}

qint64 Median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const support::TProgramServices services(QStringLiteral("browse"));
    bool recursive = false;
    bool withFind = true;
    int rounds = 3;
    QString folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--recursive") == 0)
            recursive = true;
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--no-find") == 0)
            withFind = false;
        else
            folder = QString::fromLocal8Bit(argv[i]);
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: browse [--recursive] [--rounds N] [--no-find] FOLDER\n");
        return 2;
    }

    std::vector<qint64> first, total, incremental, finds, watches;
    TRun last;
    int files = 0;
    int findFiles = 0;
    const long startKb = PeakResidentKb();
    for (int i = 0; i < rounds; ++i) {
        catalogue::TFontFileList list;
        last = Scan(list, folder, recursive, true);
        first.push_back(last.FirstBatchMs);
        total.push_back(last.TotalMs);
        files = list.Count();
        incremental.push_back(Scan(list, folder, recursive, false).TotalMs);
        watches.push_back(WatchMs(folder, recursive));
        if (withFind)
            finds.push_back(FindMs(folder, recursive, findFiles));
    }
    std::printf("files with faces %d, faces %d, added batches %d (last round)\n", files, last.Faces, last.Batches);
    std::printf("first batch  %6lld ms (median of %d)\n", static_cast<long long>(Median(first)), rounds);
    std::printf("whole scan   %6lld ms\n", static_cast<long long>(Median(total)));
    std::printf("rescan       %6lld ms (nothing changed)\n", static_cast<long long>(Median(incremental)));
    std::printf("watch set-up %6lld ms\n", static_cast<long long>(Median(watches)));
    if (withFind) {
        const qint64 findMs = Median(finds);
        std::printf("find         %6lld ms (%d files with a font extension)\n", static_cast<long long>(findMs),
                    findFiles);
        std::printf("whole scan / find: %.2fx\n", double(Median(total)) / double(std::max<qint64>(findMs, 1)));
    }
    std::printf("peak RSS     %6ld KB (at start %ld KB)\n", PeakResidentKb(), startKb);
    return 0;
}
