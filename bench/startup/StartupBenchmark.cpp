// startup: the program started as a user starts it, timed from before exec to the first
// rows of the Active list: when the first batch of the active enumeration reaches the list,
// when those rows are first painted, when the list stops growing (the whole enumeration),
// and the resident set then. Each round is a new process (the program itself, with a probe
// that watches the Active list); the font cache of the round before stays, as it does between
// two starts of the program. Prints milliseconds, medians and the worst round.
//
//   startup [--rounds N] [--first-run]
//
// --first-run removes the program's settings and font cache before every round.
// Run it under a display (Xvfb) with HOME and the XDG folders pointed at a scratch folder.

#include "app/ProgramEntry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace {

constexpr char kStartVariable[] = "QUILLMARK_BENCH_START_NS";
// The enumeration counts as whole when the list has not grown for this long.
constexpr int kQuietMs = 2000;

qint64 MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

qint64 SinceStartMs()
{
    return (MonotonicNs() - qgetenv(kStartVariable).toLongLong()) / 1'000'000;
}

long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Watches the Active list of the running program from inside it: its row count every few
// milliseconds (the list may change its model), its viewport's paints as they happen.
class TActiveListProbe : public QObject {
public:
    TActiveListProbe()
    {
        QObject::connect(&FPoll, &QTimer::timeout, this, [this] { Poll(); });
        FPoll.start(kPollMs);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The rows may be painted before the next poll sees them (a list that arrives in one
        // batch is painted once): the paint counts for both.
        if (FList && event->type() == QEvent::Paint && watched == FList->viewport() && FFirstPaintMs < 0) {
            const int rows = FList->model() ? FList->model()->rowCount() : 0;
            if (rows > 0) {
                FFirstPaintMs = SinceStartMs();
                if (FFirstRowsMs < 0) {
                    FFirstRowsMs = FFirstPaintMs;
                    FFirstRows = rows;
                }
            }
        }
        return false;
    }

private:
    static constexpr int kPollMs = 5;

    void Poll()
    {
        if (!FList) {
            for (QWidget* widget : QApplication::allWidgets())
                if (widget->objectName() == QLatin1String("vstActiveFonts"))
                    FList = qobject_cast<QAbstractItemView*>(widget);
            if (!FList)
                return;
        }
        const int rows = FList->model() ? FList->model()->rowCount() : 0;
        if (rows <= 0)
            return;
        const qint64 now = SinceStartMs();
        if (FFirstRowsMs < 0) {
            FFirstRowsMs = now;
            FFirstRows = rows;
        }
        if (rows != FRows) {
            FRows = rows;
            FLastRowsMs = now;
        } else if (FFirstPaintMs >= 0 && now - FLastRowsMs >= kQuietMs) {
            FPoll.stop();
            Finish();
        }
    }

    void Finish()
    {
        std::printf("first-batch %lld first-paint %lld whole %lld rows %d first-rows %d rss-kb %ld\n",
                    static_cast<long long>(FFirstRowsMs), static_cast<long long>(FFirstPaintMs),
                    static_cast<long long>(FLastRowsMs), FRows, FFirstRows, ResidentKb());
        std::fflush(stdout);
        QApplication::closeAllWindows();
        QApplication::quit();
    }

    QPointer<QAbstractItemView> FList;
    QTimer FPoll;
    qint64 FFirstRowsMs = -1;
    qint64 FFirstPaintMs = -1;
    qint64 FLastRowsMs = -1;
    int FRows = 0;
    int FFirstRows = 0;
};

void InstallProbe()
{
    if (qEnvironmentVariableIsSet(kStartVariable))
        qApp->installEventFilter(new TActiveListProbe);
}
Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

struct TRound {
    long long FirstBatch = -1, FirstPaint = -1, Whole = -1, RssKb = -1;
    int Rows = 0;
};

std::optional<TRound> RunRound(const QString& program, bool firstRun)
{
    if (firstRun) {
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quillmark"))
            .removeRecursively();
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quillmark"))
            .removeRecursively();
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kStartVariable), QString::number(MonotonicNs()));
    // The welcome shown from the second start on is modal and waits for the user.
    environment.insert(QStringLiteral("QUILLMARK_STARTUP_DIALOGS"), QStringLiteral("0"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {});
    if (!process.waitForFinished(120000))
        return std::nullopt;
    TRound round;
    int firstRows = 0;
    const QByteArray line = process.readAllStandardOutput().trimmed();
    if (std::sscanf(line.constData(), "first-batch %lld first-paint %lld whole %lld rows %d first-rows %d rss-kb %lld",
                    &round.FirstBatch, &round.FirstPaint, &round.Whole, &round.Rows, &firstRows, &round.RssKb) != 6)
        return std::nullopt;
    return round;
}

long long Median(std::vector<long long> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kStartVariable))
        return app::RunProgram(argc, argv);

    QCoreApplication application(argc, argv);
    int rounds = 5;
    bool firstRun = false;
    const QStringList arguments = application.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--rounds") && i + 1 < arguments.size())
            rounds = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--first-run"))
            firstRun = true;
    }
    std::vector<long long> batches, paints, wholes, rss;
    for (int i = 0; i < rounds; ++i) {
        const auto round = RunRound(QCoreApplication::applicationFilePath(), firstRun);
        if (!round) {
            std::fprintf(stderr, "round %d: the program printed no timing\n", i + 1);
            return 1;
        }
        std::printf("round %d: first batch %lld ms, first painted rows %lld ms, whole list %lld ms (%d rows), RSS %lld MB\n",
                    i + 1, round->FirstBatch, round->FirstPaint, round->Whole, round->Rows, round->RssKb / 1024);
        batches.push_back(round->FirstBatch);
        paints.push_back(round->FirstPaint);
        wholes.push_back(round->Whole);
        rss.push_back(round->RssKb);
    }
    std::printf("median: first batch %lld ms (worst %lld), first painted rows %lld ms (worst %lld), whole list %lld ms, "
                "RSS %lld MB (worst %lld)\n",
                Median(batches), *std::max_element(batches.begin(), batches.end()), Median(paints),
                *std::max_element(paints.begin(), paints.end()), Median(wholes), Median(rss) / 1024,
                *std::max_element(rss.begin(), rss.end()) / 1024);
    return 0;
}
