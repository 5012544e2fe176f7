// columns: a font list of faces read from font files (offscreen), sorted by every column in
// both directions and shown again after changes of its visible columns. Each measure is the
// work and the repaint of one screen of rows that follows it; the fastest and the median of
// the rounds are printed.
//
//   columns [--faces N] [--rounds N] [FOLDER...]
//
// FOLDER defaults to /tmp/qmdesk/fonts (bench/make-desktop.sh); its font files are read with
// the program's reader, with the details the Active list shows, until there are N faces
// (default 3000).

#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/cli/FaceItemOfRecord.h"
#include "app/cli/FontFileFinder.h"
#include "catalogue/FontItem.h"
#include "characters/PreviewTexts.h"
#include "fontfile/FontFileFaces.h"
#include "settings/FontListColumns.h"
#include "settings/HeaderColumns.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Faces caps how many faces ReadFaces collects and Rounds sets how many times each measure
// repeats; both are at least 1 after parsing, and Folders holds the positional arguments.
struct TOptions {
    int Faces = 3000;
    int Rounds = 7;
    QStringList Folders;
};

// Argument 0, the program, is skipped. A flag with no value after it falls through to Folders, and
// a value that is not a number gives toInt 0, which is clamped to 1, so "--rounds x" runs one
// round.
TOptions ParseOptions(const QStringList& arguments)
{
    TOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--faces") && i + 1 < arguments.size())
            options.Faces = std::max(1, arguments[++i].toInt());
        else if (argument == QLatin1String("--rounds") && i + 1 < arguments.size())
            options.Rounds = std::max(1, arguments[++i].toInt());
        else
            options.Folders << argument;
    }
    // With no folder given, the default folder is read.
    if (options.Folders.isEmpty())
        options.Folders << QStringLiteral("/tmp/qmdesk/fonts");
    return options;
}

// Collects faces from every folder in turn, recursively, skipping any file whose read throws; each
// face has its details read as it is taken. It returns as soon as the count reaches options.Faces,
// even partway through a file: with Faces 3000, 2998 faces already held and a next file of four
// faces, only that file's first two are kept.
std::vector<std::unique_ptr<catalogue::TFontItem>> ReadFaces(const TOptions& options)
{
    std::vector<std::unique_ptr<catalogue::TFontItem>> faces;
    for (const QString& folder : options.Folders) {
        for (const QString& file : cli::FindFontFiles(folder, true)) {
            fontfile::TFontReadRequest request;
            request.FirstFile = QFile::encodeName(file).toStdString();
            fontfile::TFontReadResult result;
            try {
                result = fontfile::ReadFontFileFaces(request);
            } catch (const std::exception&) {
                continue;
            }
            // The request's SecondFile, as it stands after the read, goes with every face of the
            // file.
            const QString secondFile = QFile::decodeName(QByteArray::fromStdString(request.SecondFile));
            for (std::size_t i = 0; i < result.Items.Count(); ++i) {
                auto face = cli::FaceItemOfRecord(file, secondFile, result.Items[i], static_cast<int>(i));
                face->ReadDetails();
                faces.push_back(std::move(face));
                if (static_cast<int>(faces.size()) >= options.Faces)
                    return faces;
            }
        }
    }
    return faces;
}

// Milliseconds for one measure over its rounds.
struct TTimes {
    double Fastest = 0;
    double Median = 0;
};

// Sorts its copy, so the front is the fastest and index size/2 the median, the upper middle for an
// even count: four rounds take index 2. The vector must not be empty, which holds because Rounds
// is at least 1.
TTimes Summary(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// The step alone, and the step with the repaint that follows it.
struct TMeasure {
    TTimes Step;
    TTimes WithRepaint;
};

// Each round first runs prepare and a repaint, both untimed, so that the step starts from a known
// state with the screen already painted. One clock then reads the step alone and, after the
// repaint, the step with the repaint, so WithRepaint always includes Step.
TMeasure Measure(int rounds, const std::function<void()>& prepare, const std::function<void()>& step,
                 const std::function<void()>& repaint)
{
    std::vector<double> steps;
    std::vector<double> totals;
    for (int round = 0; round < rounds; ++round) {
        prepare();
        repaint();
        QElapsedTimer clock;
        clock.start();
        step();
        steps.push_back(clock.nsecsElapsed() / 1e6);
        repaint();
        totals.push_back(clock.nsecsElapsed() / 1e6);
    }
    return {Summary(steps), Summary(totals)};
}

// Prints fastest / median of the step, then of the step with the repaint.
void Print(const char* name, const char* variant, const TMeasure& times)
{
    std::printf("  %-26s %-10s %7.2f / %7.2f   %7.2f / %7.2f\n", name, variant, times.Step.Fastest, times.Step.Median,
                times.WithRepaint.Fastest, times.WithRepaint.Median);
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps a platform the caller has set and otherwise uses offscreen; it has to be set before
    // QApplication is built, because that is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const TOptions options = ParseOptions(QCoreApplication::arguments());
    const auto faces = ReadFaces(options);
    // Without faces there is nothing to sort or show, so the run ends with status 1.
    if (faces.empty()) {
        std::fprintf(stderr, "no font faces in %s\n", qPrintable(options.Folders.join(QLatin1Char(' '))));
        return 1;
    }

    characters::TPreviewTexts texts;
    texts.SetDefaults();
    app::TFontListView view(QStringLiteral("vstBenchmark"), nullptr);
    view.SetPreviewTexts(&texts);
    // The rows are added between BeginUpdate and EndUpdate.
    view.Model().BeginUpdate();
    for (const auto& face : faces)
        view.Model().AddRow(face.get());
    view.Model().EndUpdate();
    view.resize(1000, 700);
    // The view is never shown; doItemsLayout lays its rows out so that the first render has rows
    // to paint.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.ensurePolished();
    view.doItemsLayout();

    // One frame, the size of the viewport, is reused by every repaint.
    QImage frame(view.viewport()->size(), QImage::Format_RGB32);
    const auto repaint = [&] {
        QPainter painter(&frame);
        view.viewport()->render(&painter);
    };
    // The first screen's faces are loaded before anything is timed.
    repaint();

    std::printf("%zu faces, %d rounds, times in ms: fastest / median of the step alone, and of the step with\n"
                "the repaint of the screen that follows it (faces new on screen are opened for their previews)\n",
                faces.size(), options.Rounds);
    std::printf("sorting (goal 30 ms):\n");
    double worstSort = 0;
    for (int column = 0; column < settings::kFontListColumnCount; ++column) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            // From another order each time, so that no round sorts a sorted list.
            const int other = column == 1 ? 4 : 1;
            const TMeasure times = Measure(
                options.Rounds, [&] { view.SortBy(other, Qt::AscendingOrder); }, [&] { view.SortBy(column, order); },
                repaint);
            // The sort goal is checked against the step alone, unlike the column changes below,
            // which count the repaint.
            worstSort = std::max(worstSort, times.Step.Median);
            Print(qPrintable(settings::ColumnCaption(settings::ColumnKindOf(column))),
                  order == Qt::AscendingOrder ? "ascending" : "descending", times);
        }
    }
    std::printf("  worst median of the sort alone %.2f ms\n", worstSort);

    QHeaderView& header = *view.header();
    // The header state is read once; changed copies it and applies one change, so each entry
    // differs from the starting state only by its own change.
    const settings::THeaderData initial = settings::ReadHeaderColumns(header);
    const auto changed = [&](const std::function<void(settings::THeaderData&)>& change) {
        settings::THeaderData rows = initial;
        change(rows);
        return rows;
    };
    const struct {
        const char* Name;
        settings::THeaderData Rows;
    } changes[] = {
        {"hide Preview Text", changed([](auto& rows) { rows[0].Visible = false; })},
        {"hide five columns", changed([](auto& rows) {
             // The rows must number at least fifteen for these indices.
             for (int i : {3, 5, 8, 11, 14})
                 rows[static_cast<std::size_t>(i)].Visible = false;
         })},
        {"Font Status to the front", changed([](auto& rows) { std::rotate(rows.begin(), rows.begin() + 3, rows.begin() + 4); })},
        {"widths changed", changed([](auto& rows) {
             // Every column, hidden or not, widens by 20.
             for (auto& row : rows)
                 row.Width += 20;
         })},
    };
    std::printf("visible columns changed and shown again (goal 16 ms):\n");
    double worstChange = 0;
    for (const auto& c : changes) {
        // There and back again: both directions count.
        for (const bool back : {false, true}) {
            const TMeasure times = Measure(
                options.Rounds,
                [&] {
                    // Going there starts from the starting state and going back starts from the
                    // changed one; RemeasureRows follows each apply so that the rows match the new
                    // columns.
                    settings::ApplyHeaderRows(header, back ? c.Rows : initial);
                    view.RemeasureRows();
                },
                [&] {
                    settings::ApplyHeaderRows(header, back ? initial : c.Rows);
                    view.RemeasureRows();
                },
                repaint);
            // The worst change is taken from the medians that include the repaint.
            worstChange = std::max(worstChange, times.WithRepaint.Median);
            Print(c.Name, back ? "back" : "there", times);
        }
    }
    std::printf("  worst median with the repaint %.2f ms\n", worstChange);
    return 0;
}
