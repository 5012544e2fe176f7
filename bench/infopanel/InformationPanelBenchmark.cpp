// infopanel: a face selected to a filled Information panel, over every face of a set of font
// folders (offscreen).
//
//   infopanel [--grab PNG FILE [INDEX]] [FOLDER...]
//
// FOLDER defaults to /usr/share/fonts (searched recursively for .ttf .otf .ttc .fon .fnt
// .pfm). Every face is read as the Browse scan reads it (details, character mappings) before
// it is timed; then, with median, 90 % and worst:
// - read: the file read again alone (the extended information);
// - filled: the selection change until the panel is filled (the file read again, every
//   value worked out, the rows laid out) and has painted itself, all groups open, in a
//   420 x 700 panel;
// - cpu: the processor time of those selections (the main thread's);
// - held: the same with selections 33 ms apart (an arrow key held down in the list); above
//   33 ms the panel would fall behind the list.
// --grab paints the panel for face INDEX (default 0) of FILE with every group open into PNG.

#include "app/FontInformationPanel.h"
#include "app/FontInformationView.h"
#include "app/cli/FaceItemOfRecord.h"
#include "app/cli/FontFileFinder.h"
#include "catalogue/ExtendedFontInfo.h"
#include "catalogue/FontItemCharacters.h"
#include "characters/FontCharacterMappings.h"
#include "fontfile/FontFileFaces.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 700;
constexpr double kHeldKeyIntervalMs = 1000.0 / 30;

class TTimes {
public:
    void Add(double ms, const QString& face)
    {
        FTimes.push_back(ms);
        if (ms > FWorst) {
            FWorst = ms;
            FWorstFace = face;
        }
    }
    void Print(const char* what) const
    {
        if (FTimes.empty())
            return;
        std::vector<double> sorted = FTimes;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-7s %6zu samples  median %8.3f ms  90%% %8.3f ms  worst %8.3f ms (%s)\n", what, sorted.size(),
                    sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], sorted.back(), qPrintable(FWorstFace));
    }

private:
    std::vector<double> FTimes;
    double FWorst = -1;
    QString FWorstFace;
};

double Elapsed(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// One face as the Browse list holds it: read, referenced, its characters known.
struct TReadyFace {
    std::unique_ptr<catalogue::TFontItem> Face;
    std::unique_ptr<characters::TFontCharacterMappings> Mappings;
};

std::vector<TReadyFace> FacesOf(const QString& file)
{
    std::vector<TReadyFace> faces;
    fontfile::TFontReadRequest request;
    request.FirstFile = QFile::encodeName(file).toStdString();
    fontfile::TFontReadResult result;
    try {
        result = fontfile::ReadFontFileFaces(request);
    } catch (const std::exception&) {
        return faces;
    }
    const QString secondFile = QFile::decodeName(QByteArray::fromStdString(request.SecondFile));
    for (std::size_t i = 0; i < result.Items.Count(); ++i) {
        TReadyFace ready;
        ready.Face = cli::FaceItemOfRecord(file, secondFile, result.Items[i], static_cast<int>(i));
        ready.Face->ReadDetails();
        ready.Face->SetRefCount(1);
        ready.Mappings = std::make_unique<characters::TFontCharacterMappings>();
        catalogue::LoadCharacterMappings(ready.Face.get(), *ready.Mappings);
        faces.push_back(std::move(ready));
    }
    return faces;
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct TSelectTimes {
    double Wall = 0;
    double Cpu = 0;
};

// The selection as the window makes it: the panel's layout and painting happen in the event
// loop that follows. The processor time of the thread is less disturbed by a busy machine.
TSelectTimes Select(app::TFontInformationPanel& panel, const TReadyFace& ready)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = ThreadCpuMs();
    panel.SetFace(ready.Face.get(), ready.Mappings.get());
    QCoreApplication::processEvents();
    return {Elapsed(timer), ThreadCpuMs() - cpu};
}

int Grab(app::TFontInformationPanel& panel, const QString& png, const QString& file, int index)
{
    std::vector<TReadyFace> faces = FacesOf(file);
    if (index < 0 || index >= static_cast<int>(faces.size())) {
        std::fprintf(stderr, "No face %d in %s\n", index, qPrintable(file));
        return 1;
    }
    panel.resize(kPanelWidth + 200, 1400);
    panel.SetFace(faces[static_cast<std::size_t>(index)].Face.get(), faces[static_cast<std::size_t>(index)].Mappings.get());
    panel.View()->expandAll();
    QApplication::processEvents();
    return panel.grab().save(png) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    app::TFontInformationPanel panel;
    panel.resize(kPanelWidth, kPanelHeight);
    panel.show();
    QApplication::processEvents();
    if (arguments.value(0) == QLatin1String("--grab") && arguments.size() >= 3)
        return Grab(panel, arguments[1], arguments[2], arguments.value(3, QStringLiteral("0")).toInt());
    if (arguments.isEmpty())
        arguments << QStringLiteral("/usr/share/fonts");
    panel.View()->expandAll();

    std::vector<TReadyFace> faces;
    int files = 0;
    for (const QString& folder : arguments) {
        for (const QString& file : cli::FindFontFiles(folder, true)) {
            std::vector<TReadyFace> read = FacesOf(file);
            files += read.empty() ? 0 : 1;
            std::move(read.begin(), read.end(), std::back_inserter(faces));
        }
    }
    std::printf("%d files, %zu faces\n", files, faces.size());

    TTimes read;
    TTimes filled;
    TTimes filledCpu;
    TTimes emptied;
    TTimes emptiedCpu;
    for (const TReadyFace& ready : faces) {
        QElapsedTimer timer;
        timer.start();
        const fontfile::TExtendedFontInfoRecord record =
            catalogue::ReadExtendedFontInfo(catalogue::ExtendedReadRequestOf(*ready.Face));
        read.Add(Elapsed(timer), ready.Face->FullName());
        const TSelectTimes times = Select(panel, ready);
        filled.Add(times.Wall, ready.Face->FullName());
        filledCpu.Add(times.Cpu, ready.Face->FullName());
        QElapsedTimer emptying;
        emptying.start();
        const double emptyingCpu = ThreadCpuMs();
        panel.SetFace(nullptr, nullptr);
        QCoreApplication::processEvents();
        emptied.Add(Elapsed(emptying), ready.Face->FullName());
        emptiedCpu.Add(ThreadCpuMs() - emptyingCpu, ready.Face->FullName());
    }

    TTimes held;
    for (const TReadyFace& ready : faces) {
        const double spent = Select(panel, ready).Wall;
        held.Add(spent, ready.Face->FullName());
        QThread::msleep(static_cast<unsigned long>(std::max(0.0, kHeldKeyIntervalMs - spent)));
    }
    read.Print("read");
    filled.Print("filled");
    filledCpu.Print("cpu");
    emptied.Print("emptied");
    emptiedCpu.Print("emptied cpu");
    held.Print("held");
    return 0;
}
