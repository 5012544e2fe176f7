// fontlist-paint: one screenful of preview rows painted, page after page, through a list of
// faces made from the installed font files (offscreen). Prints the median and the worst
// frame: the paint that shows a screen, the paints of its rows whose previews waited for a
// later paint (the list's time budget for new previews), the time of all of them added up,
// a second paint of each screen, and the peak resident set.
//
//   fontlist-paint [--faces N] [--rows-per-screen N] [--size INDEX] [--save-first-screen PNG]
//                  [--extra-repaints N] [FOLDER...]
//
// FOLDER defaults to the desktop's font folders as fontconfig is configured (the desktop of
// bench/make-desktop.sh under bench/run-desktop.sh's environment); the .ttf, .otf, .ttc and
// Type 1 (.t1, .pfb) files found there are used in turn until there are N faces (default
// 5000), one family per face. Each face gets a file
// name of its own (a symbolic link in a temporary folder), so that no two faces share a load
// of their file, as faces of a folder of distinct files do not; --shared-files uses the files
// themselves instead.

#include "app/FontListModel.h"
#include "characters/PreviewTexts.h"
#include "app/FontListView.h"
#include "catalogue/FontFamily.h"
#include "catalogue/FontFamilyList.h"
#include "catalogue/FontItem.h"
#include "fontfile/GeneralFontInfo.h"
#include "platform/FontDirs.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct TOptions {
    int Faces = 5000;
    int RowsPerScreen = 30;
    int SizeIndex = 2;
    bool SharedFiles = false;
    QString SaveFirstScreen;
    int ExtraRepaints = 0;
    QStringList Folders;
};

TOptions ParseOptions(const QStringList& arguments)
{
    TOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--faces") && i + 1 < arguments.size())
            options.Faces = std::max(1, arguments[++i].toInt());
        else if (argument == QLatin1String("--rows-per-screen") && i + 1 < arguments.size())
            options.RowsPerScreen = std::max(1, arguments[++i].toInt());
        else if (argument == QLatin1String("--shared-files"))
            options.SharedFiles = true;
        else if (argument == QLatin1String("--extra-repaints") && i + 1 < arguments.size())
            options.ExtraRepaints = std::max(0, arguments[++i].toInt());
        else if (argument == QLatin1String("--save-first-screen") && i + 1 < arguments.size())
            options.SaveFirstScreen = arguments[++i];
        else if (argument == QLatin1String("--size") && i + 1 < arguments.size())
            options.SizeIndex = arguments[++i].toInt();
        else
            options.Folders << argument;
    }
    if (options.Folders.isEmpty()) {
        for (const QString& folder : platform::PersistentFontFolders())
            if (QFileInfo(folder).isDir())
                options.Folders << folder;
    }
    return options;
}

QStringList FontFiles(const QStringList& folders)
{
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc"),
                                 QStringLiteral("*.t1"), QStringLiteral("*.pfb")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const TOptions options = ParseOptions(QCoreApplication::arguments());
    const QStringList files = FontFiles(options.Folders);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no font files in %s\n", qPrintable(options.Folders.join(QLatin1Char(' '))));
        return 1;
    }

    QTemporaryDir links;
    if (!options.SharedFiles && !links.isValid()) {
        std::fprintf(stderr, "no temporary folder for the links\n");
        return 1;
    }
    // Faces as a folder scan reports them: a file each, no details read yet.
    catalogue::TFontFamilyList families;
    for (int i = 0; i < options.Faces; ++i) {
        QString file = files[i % files.size()];
        if (!options.SharedFiles) {
            const QString link = links.filePath(QStringLiteral("%1-%2").arg(i).arg(QFileInfo(file).fileName()));
            QFile::link(file, link);
            file = link;
        }
        auto face = std::make_unique<catalogue::TFontItem>(
            QStringLiteral("Face %1 %2").arg(i, 5, 10, QLatin1Char('0')).arg(QFileInfo(file).completeBaseName()), false);
        face->SetFontFile(file);
        face->SetFullName(face->FamilyName());
        face->SetStyleName(QStringLiteral("Regular"));
        face->SetWeight(400);
        // An outline file alone is a whole Type 1 font.
        const bool type1 = file.endsWith(QLatin1String(".t1")) || file.endsWith(QLatin1String(".pfb"));
        face->SetGdiTypeBits(type1 ? fontfile::GdiTypeBits::Device : fontfile::GdiTypeBits::TrueType);
        face->SetFontKind(type1 ? fontfile::FontKind::PostScriptType1
                          : file.endsWith(QLatin1String(".otf")) ? fontfile::FontKind::OpenTypePostScript
                                                                  : fontfile::FontKind::TrueType);
        // A collection's first member, by its index as a folder scan gives it.
        if (file.endsWith(QLatin1String(".ttc"))) {
            face->SetFontKind(fontfile::FontKind::TrueTypeCollection);
            face->SetFaceIndex(0);
        }
        families.AddItem(std::move(face));
    }

    characters::TPreviewTexts texts;
    texts.SetDefaults();
    app::TFontListView view(QStringLiteral("vstBenchmark"), nullptr);
    view.SetPreviewTexts(&texts);
    view.SetPreviewSizeIndex(options.SizeIndex);
    QElapsedTimer fill;
    fill.start();
    view.Model().BeginUpdate();
    for (int family = 0; family < families.Count(); ++family)
        for (catalogue::TFontItem* face : families.Family(family)->Items())
            view.Model().AddRow(face);
    view.Model().EndUpdate();
    const double fillMs = fill.nsecsElapsed() / 1e6;

    const int rowHeight = view.RowHeight();
    view.resize(900, view.header()->height() + options.RowsPerScreen * rowHeight + 2 * view.frameWidth());
    // Not shown: every paint is one this program times, none happens behind its back.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.ensurePolished();
    view.doItemsLayout();

    QImage frame(view.viewport()->size(), QImage::Format_RGB32);
    std::vector<double> frames;     // the paint that shows a screen
    std::vector<double> later;      // the paints of its rows whose previews waited
    std::vector<double> completes;  // every paint of a screen until no preview waits
    std::vector<double> repaints;
    QScrollBar* scroll = view.verticalScrollBar();
    const int pages = (view.Model().rowCount() + options.RowsPerScreen - 1) / options.RowsPerScreen;
    const auto paint = [&](const QRegion& region) {
        QElapsedTimer clock;
        clock.start();
        QPainter painter(&frame);
        view.viewport()->render(&painter, region.boundingRect().topLeft(), region);
        painter.end();
        return clock.nsecsElapsed() / 1e6;
    };
    for (int page = 0; page < pages; ++page) {
        scroll->setValue(page * options.RowsPerScreen);
        double complete = paint(QRegion());
        frames.push_back(complete);
        // The rows whose previews waited, painted as the list paints them after the events
        // that came meanwhile.
        while (view.PreviewsWaiting()) {
            const QRegion rows = view.TakeWaitingRows();
            if (rows.isEmpty())
                break;
            later.push_back(paint(rows));
            complete += later.back();
        }
        completes.push_back(complete);
        if (page == 0 && !options.SaveFirstScreen.isEmpty())
            frame.save(options.SaveFirstScreen);
        // The same screen again: its faces are loaded already.
        repaints.push_back(paint(QRegion()));
    }
    // The last screen painted again and again, its previews kept (for profiling a repaint).
    std::vector<double> extra;
    for (int i = 0; i < options.ExtraRepaints; ++i)
        extra.push_back(paint(QRegion()));
    const auto worst = [](const std::vector<double>& values) {
        return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    };

    std::printf("faces %d from %lld font files (%s), %d rows of %d px per screen, preview size index %d\n",
                view.Model().rowCount(), static_cast<long long>(files.size()),
                options.SharedFiles ? "shared by the faces" : "a link per face", options.RowsPerScreen, rowHeight,
                options.SizeIndex);
    std::printf("rows added and sorted in %.1f ms\n", fillMs);
    std::printf("screens painted %zu: median %.2f ms, worst %.2f ms, first %.2f ms\n", frames.size(), Median(frames),
                worst(frames), frames.empty() ? 0.0 : frames.front());
    std::printf("paints of rows whose previews waited %zu: median %.2f ms, worst %.2f ms\n", later.size(),
                Median(later), worst(later));
    std::printf("every paint of a screen until complete, added up: median %.2f ms, worst %.2f ms\n",
                Median(completes), worst(completes));
    std::printf("the same screens again: median %.2f ms, worst %.2f ms\n", Median(repaints), worst(repaints));
    if (!extra.empty())
        std::printf("the last screen %zu times more: median %.2f ms, worst %.2f ms\n", extra.size(), Median(extra),
                    worst(extra));
    std::printf("peak RSS: %ld KB\n", PeakRssKb());
    return 0;
}
