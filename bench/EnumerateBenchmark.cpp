// enumerate: a full and an incremental enumeration of the active fonts beside fc-list, which
// lists the same fontconfig configuration and is the floor. Prints milliseconds and ratios.
//
//   enumerate [ROUNDS]

#include "catalogue/ActiveFontsThreadExUnit.h"
#include "catalogue/FontFileList.h"
#include "catalogue/KeptReadsCache.h"
#include "fontfile/FontFileFaces.h"
#include "platform/PathBytes.h"
#include "settings/WideRegistry.h"
#include "support/FontHelper.h"
#include "support/ProgramServices.h"
#include "support/Win32ApiWide.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One timed enumeration: wall time in microseconds and the faces the added and changed callbacks
// handed over.
struct TRun {
    qint64 Us = 0;
    int Faces = 0;
};

// A full run first forgets the previous enumeration; an incremental run keeps it. The thread is
// not freed when it ends, so it can still be waited for here.
TRun Enumerate(bool full)
{
    TRun run;
    catalogue::TActiveFontsThreadEx thread;
    thread.SetFreeOnTerminate(false);
    if (full)
        thread.ForgetPreviousEnumeration();
    QEventLoop loop;
    // Added and changed batches are summed into one count.
    const auto count = [&](catalogue::TFontItems& items, bool&, catalogue::TBaseFontsThreadEx&) {
        run.Faces += static_cast<int>(items.size());
    };
    thread.OnAdded = count;
    thread.OnChanged = count;
    thread.OnFinished = [&](catalogue::TBaseFontsThreadEx&, bool) { loop.quit(); };
    QElapsedTimer clock;
    clock.start();
    thread.Resume();
    loop.exec();
    // Joins the thread after the loop ends, so the time read next covers the thread's whole run.
    thread.wait();
    run.Us = clock.nsecsElapsed() / 1000;
    return run;
}

// Time of one fc-list run over all fonts with four fields, waiting without a time limit; the
// output is read and dropped.
qint64 FcList()
{
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.start(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("family"), QStringLiteral("style"),
                                              QStringLiteral("fullname"), QStringLiteral("file")});
    process.waitForFinished(-1);
    process.readAllStandardOutput();
    return clock.nsecsElapsed() / 1000;
}

// The files of the installed-font view, listed as the enumeration lists them.
struct TRegisteredFiles {
    catalogue::TFontFileList List;
    // Pointers into List, in the order files were first added.
    std::vector<catalogue::TFontFileItem*> Items;  // in List

    // Empty names and files already in List are skipped, so a file registered under two names is
    // read once.
    void Add(const QString& file, const QString& secondFile, std::uint8_t hint)
    {
        if (!file.isEmpty() && !List.Contains(file))
            Items.push_back(&List.Add(file, secondFile, hint));
    }
};

void ListRegisteredFiles(TRegisteredFiles& files)
{
    const QString fontsFolder = support::GetSpecialFolderWide(support::CSIDL_FONTS);
    // A registry value without a slash is a bare file name and gets the fonts folder put before
    // it. For example, "a.ttf" becomes that folder's text followed by "a.ttf", while "/x/a.ttf"
    // stays as it is.
    const auto withFolder = [&](const QString& file) {
        return file.contains(QLatin1Char('/')) ? file : fontsFolder + file;
    };
    settings::TWideRegistry registry;
    registry.SetRootKey(settings::HKEY_LOCAL_MACHINE);
    if (registry.OpenKey(support::TFontHelper::FontsRegistryKeyPath(), false)) {
        QStringList names;
        registry.GetValueNamesW(names);
        for (const QString& name : names) {
            const QString data = registry.ReadStringW(name);
            if (!data.isEmpty())
                files.Add(withFolder(data), {}, catalogue::FileTypeHint::SfntOrBitmap);
        }
        registry.CloseKey();
    }
    if (registry.OpenKey(support::TFontHelper::Type1FontsRegistryKeyPath(), false)) {
        QStringList names;
        registry.GetValueNamesW(names);
        // A Type 1 value needs at least three strings; the second and third are taken as the two
        // files of the pair, and shorter values are skipped.
        for (const QString& name : names) {
            QStringList strings;
            registry.ReadMultiStringW(name, strings);
            if (strings.size() >= 3)
                files.Add(withFolder(strings.at(1)), withFolder(strings.at(2)), catalogue::FileTypeHint::Type1Pair);
        }
        registry.CloseKey();
    }
}

struct TRegisteredRun {
    qint64 ListingUs = 0;  // the installed-font view's listing, which every run pays
    qint64 ReadingUs = 0;  // what a full run spends on reading the registered files
    int Files = 0;
};

// Lists the registered files and reads each through the read request.
TRegisteredRun ReadRegisteredFiles()
{
    TRegisteredRun run;
    QElapsedTimer clock;
    clock.start();
    TRegisteredFiles files;
    ListRegisteredFiles(files);
    run.ListingUs = clock.nsecsElapsed() / 1000;
    clock.restart();
    // Read by the file reader itself: the enumeration keeps what it read, and this is the cost
    // of reading files it has not read before.
    for (catalogue::TFontFileItem* item : files.Items) {
        fontfile::TFontReadRequest request;
        request.FirstFile = platform::EncodePath(item->FontFile()).toStdString();
        request.SecondFile = platform::EncodePath(item->SecondFile()).toStdString();
        request.KindHint = item->TypeHint() == catalogue::FileTypeHint::Type1Pair ? fontfile::TFontKindHint::Type1
                                                                                 : fontfile::TFontKindHint::SfntOrBitmap;
        // The result is dropped; only the time counts.
        fontfile::ReadFontFileFaces(request);
    }
    run.ReadingUs = clock.nsecsElapsed() / 1000;
    run.Files = static_cast<int>(files.Items.size());
    return run;
}

// Takes the values by copy so it can sort them. For an even count it answers the upper middle: {4,
// 1, 3, 2} sorts to {1, 2, 3, 4} and gives 3. An empty list gives 0.
qint64 Median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

double Ms(qint64 us)
{
    return static_cast<double>(us) / 1000.0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const support::TProgramServices services(QStringLiteral("enumerate"));
    // Rounds default to 5; a count of 0 or a non-number parses as 0 and is raised to 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    // The program's first enumeration: the font folders and the installed-font view are
    // listed for the first time in this process, with the reads an earlier start kept when
    // their file is there (remove it for a first start).
    const bool keptReadsFile = QFileInfo::exists(catalogue::KeptReadsFilePath());
    QElapsedTimer loadClock;
    loadClock.start();
    // The wait for the kept reads is timed apart and added to the first run, so the first figure
    // includes loading them.
    catalogue::WaitForKeptReads();
    const qint64 loadUs = loadClock.nsecsElapsed() / 1000;
    TRun first = Enumerate(true);
    first.Us += loadUs;

    std::vector<qint64> fcList, full, incremental, reading, listing;
    int faces = 0;
    int registeredFiles = 0;
    // Each round runs fc-list, the registered-file read, a full run and then an incremental run,
    // so the incremental run always follows a full one.
    for (int i = 0; i < rounds; ++i) {
        fcList.push_back(FcList());
        const TRegisteredRun read = ReadRegisteredFiles();
        reading.push_back(read.ReadingUs);
        listing.push_back(read.ListingUs);
        registeredFiles = read.Files;
        const TRun fullRun = Enumerate(true);
        full.push_back(fullRun.Us);
        faces = fullRun.Faces;
        incremental.push_back(Enumerate(false).Us);
    }
    // The fc-list median is held at 1 microsecond or more, so the ratios below never divide by
    // zero.
    const double floor = static_cast<double>(std::max<qint64>(1, Median(fcList)));
    std::printf("faces handed over by a full run: %d\n", faces);
    std::printf("fc-list        %7.1f ms\n", Ms(Median(fcList)));
    std::printf("listing the %d registered files %.1f ms, reading them %.1f ms\n", registeredFiles,
                Ms(Median(listing)), Ms(Median(reading)));
    // The first-run line either gives the count of reads kept by an earlier start or says that
    // every file was read.
    const QByteArray firstCase =
        keptReadsFile ? QStringLiteral("with %1 reads kept by an earlier start").arg(catalogue::LoadedKeptReads()).toUtf8()
                      : QByteArrayLiteral("no kept-reads file: every file read");
    std::printf("first full     %7.1f ms  %.2f x fc-list (the process's first listing of the folders; %s)\n",
                Ms(first.Us), static_cast<double>(first.Us) / floor, firstCase.constData());
    if (keptReadsFile)
        std::printf("               of which reading the kept-reads file %.1f ms\n", Ms(loadUs));
    // The goal adds three times the fc-list median to the reading median; 40 ms and 100 ms give
    // 220 ms.
    std::printf("full           %7.1f ms  %.2f x fc-list; goal 3 x fc-list + reading: %.1f ms\n", Ms(Median(full)),
                static_cast<double>(Median(full)) / floor, Ms(3 * Median(fcList) + Median(reading)));
    std::printf("incremental    %7.1f ms  %.2f x fc-list\n", Ms(Median(incremental)),
                static_cast<double>(Median(incremental)) / floor);
    return 0;
}
