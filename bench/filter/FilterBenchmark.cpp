// filter: changing the font filter over the lists of the running program. The program is
// started as a user starts it (with a probe inside it); once the active enumeration has
// filled the Active list and it has not grown for two seconds, the probe sets a series of
// filters, each as the Filter dialog's OK does, and times the lists being rebuilt (the three
// lists, their captions, the family box, the selected font) and the Active list's screen
// being painted again: once as the user meets it (the list's first row is the selected font,
// whose panes the rebuild empties when the filter hides it) and once without a selected font
// (the lists alone). Rows whose new previews waited for a later paint (the list's time budget
// for them) are then painted as the list paints them: the worst of those frames and the time
// until every preview on screen was drawn are printed too. The default filter is set again
// before the program closes, so the settings keep it. Prints each change's median and worst,
// in milliseconds.
//
//   filter [--rounds N]
//
// Run it under a display (Xvfb) with HOME, the XDG folders and fontconfig pointed at the
// desktop of bench/make-desktop.sh (bench/run-desktop.sh sets them).

#include "app/FontListModel.h"
#include "app/FontListView.h"
#include "app/MainFrm.h"
#include "app/ProgramEntry.h"
#include "catalogue/FontFamilyList.h"
#include "settings/FilterCriteria.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace {

// The enumeration counts as whole when the list has not grown for this long.
constexpr int kQuietMs = 2000;
constexpr int kPollMs = 20;
constexpr int kLimitMs = 180000;

struct TChange {
    const char* Label;
    std::function<void(settings::TFilterCriteria&)> Set;
};

const std::vector<TChange>& Changes()
{
    using settings::TFilterCriteria;
    using settings::TMatchKind;
    static const std::vector<TChange> changes = {
        {"TrueType off", [](TFilterCriteria& c) { c.FontTypeTT = false; }},
        {"reset", [](TFilterCriteria&) {}},
        {"name includes \"Sans\"", [](TFilterCriteria& c) { c.FontName = QStringLiteral("Sans"); }},
        {"reset", [](TFilterCriteria&) {}},
        {"weight greater than 600", [](TFilterCriteria& c) { c.MatchKindWeight = TMatchKind::GreaterThan; c.Weight = 600; }},
        {"reset", [](TFilterCriteria&) {}},
        {"naming fields include \"Copyright\"", [](TFilterCriteria& c) { c.OtherNamingFields = QStringLiteral("Copyright"); }},
        {"collections on", [](TFilterCriteria& c) { c.FontTypeTTC = true; }},
        {"reset", [](TFilterCriteria&) {}},
    };
    return changes;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Worst(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

class TFilterProbe : public QObject {
public:
    explicit TFilterProbe(int rounds) : FRounds(rounds)
    {
        connect(&FPoll, &QTimer::timeout, this, [this] { Poll(); });
        FPoll.start(kPollMs);
        FClock.start();
    }

private:
    void Poll()
    {
        if (!FWindow) {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<app::TMainFormFM*>(widget))
                    FWindow = window;
            if (!FWindow)
                return;
        }
        if (FClock.elapsed() > kLimitMs) {
            std::fprintf(stderr, "the Active list did not settle\n");
            Quit(1);
            return;
        }
        const int rows = FWindow->CurrentList() ? FWindow->CurrentList()->Model().rowCount() : 0;
        if (rows != FRows || rows == 0 || FWindow->ActiveFontsThreadRunning()) {
            FRows = rows;
            FQuiet.start();
            return;
        }
        if (FQuiet.elapsed() < kQuietMs)
            return;
        FPoll.stop();
        Measure();
    }

    void Measure()
    {
        app::TFontListView* list = FWindow->CurrentList();
        std::printf("Active list: %d rows of %d faces in the catalogue\n", list->Model().rowCount(),
                    FWindow->ActiveFamilies().ItemCount());
        // First as the user meets it: the list's first row became the selected font, whose
        // panes a rebuild empties when the filter hides it. Then the lists alone.
        Run(list, true);
        Run(list, false);
        settings::CurrentFilterCriteria() = settings::TFilterCriteria();
        Quit(0);
    }

    void Run(app::TFontListView* list, bool withSelectedFont)
    {
        std::printf("\n%s\n", withSelectedFont ? "with the selected font the list chose"
                                                : "without a selected font (the lists alone)");
        const auto& changes = Changes();
        std::vector<std::vector<double>> rebuilds(changes.size()), paints(changes.size()), later(changes.size()),
            complete(changes.size());
        std::vector<int> shown(changes.size());
        for (int round = 0; round < FRounds; ++round) {
            for (std::size_t i = 0; i < changes.size(); ++i) {
                // Between changes the program serves its events (the selected font follows
                // the list 50 ms after its selection changed; without one, the emptied panes
                // are painted before the clock starts).
                if (!withSelectedFont)
                    FWindow->SelectFont(nullptr, app::TSelectionSource::None);
                QElapsedTimer idle;
                idle.start();
                while (idle.elapsed() < 100) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                    if (!withSelectedFont && idle.elapsed() > 60)
                        FWindow->SelectFont(nullptr, app::TSelectionSource::None);
                }
                settings::TFilterCriteria criteria;
                changes[i].Set(criteria);
                QElapsedTimer clock;
                clock.start();
                settings::CurrentFilterCriteria() = criteria;
                FWindow->RebuildAllLists();
                const double rebuilt = clock.nsecsElapsed() / 1e6;
                list->viewport()->repaint();
                const double painted = clock.nsecsElapsed() / 1e6;
                rebuilds[i].push_back(rebuilt);
                paints[i].push_back(painted - rebuilt);
                // The rows whose new previews waited, painted as the list paints them once the
                // events that came meanwhile are served: each paint is a frame of its own.
                double worstLater = 0;
                while (list->PreviewsWaiting()) {
                    const QRegion rows = list->TakeWaitingRows();
                    if (rows.isEmpty())
                        break;
                    QElapsedTimer frame;
                    frame.start();
                    list->viewport()->repaint(rows);
                    worstLater = std::max(worstLater, frame.nsecsElapsed() / 1e6);
                }
                later[i].push_back(worstLater);
                complete[i].push_back(clock.nsecsElapsed() / 1e6);
                shown[i] = list->Model().rowCount();
            }
        }
        std::printf("%-36s %6s %22s %22s %22s %22s %22s\n", "change", "rows", "rebuilt median/worst",
                    "painted median/worst", "total median/worst", "waited rows' frame", "all drawn median/worst");
        for (std::size_t i = 0; i < changes.size(); ++i) {
            std::vector<double> totals;
            for (std::size_t r = 0; r < rebuilds[i].size(); ++r)
                totals.push_back(rebuilds[i][r] + paints[i][r]);
            std::printf("%-36s %6d %10.2f / %-9.2f %10.2f / %-9.2f %10.2f / %-9.2f %10.2f / %-9.2f %10.2f / %-9.2f\n",
                        changes[i].Label, shown[i], Median(rebuilds[i]), Worst(rebuilds[i]), Median(paints[i]),
                        Worst(paints[i]), Median(totals), Worst(totals), Median(later[i]), Worst(later[i]),
                        Median(complete[i]), Worst(complete[i]));
        }
    }

    void Quit(int code)
    {
        std::fflush(stdout);
        if (FWindow)
            FWindow->RequestExit();
        QCoreApplication::exit(code);
    }

    int FRounds;
    QPointer<app::TMainFormFM> FWindow;
    QTimer FPoll;
    QElapsedTimer FClock;
    QElapsedTimer FQuiet;
    int FRows = -1;
};

int gRounds = 5;

void InstallProbe()
{
    new TFilterProbe(gRounds);
}
Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--rounds")
            gRounds = std::max(1, std::atoi(argv[i + 1]));
    return app::RunProgram(1, argv);
}
