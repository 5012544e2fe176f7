// infopanel: a face selected to a filled Information panel, over every face of a set of font
// folders (offscreen).
//
//   infopanel [--grab PNG FILE [INDEX]] [FOLDER...]
//
// FOLDER defaults to /usr/share/fonts (searched recursively for .ttf .otf .ttc .fon .fnt
// .pfm). Every face is read as the Browse scan reads it (details, character mappings) before
// it is timed; then, with median, 90 % and worst:
// - shown: the selection change until the panel is painted with what the catalogue knows
//   (what a selection waits for: the file is read again on the panel's own thread);
// - filled: the selection change until the file has been read again and the filled panel
//   is painted;
// - burst: selections 33 ms apart (an arrow key held down in the list): how far the panel
//   lags behind the last selection when the key is let go.
// --grab paints the panel for face INDEX (default 0) of FILE with every group open into PNG.

#include "app/FontInformationPanel.h"
#include "app/FontInformationView.h"
#include "app/cli/FaceItemOfRecord.h"
#include "app/cli/FontFileFinder.h"
#include "catalogue/FontItemCharacters.h"
#include "characters/FontCharacterMappings.h"
#include "fontfile/FontFileFaces.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 700;
constexpr int kBurstLength = 30;
constexpr int kBurstIntervalMs = 33;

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

void WaitForRead(const app::TFontInformationPanel& panel)
{
    while (panel.ExtendedReadPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Paint(app::TFontInformationPanel& panel, QImage& canvas)
{
    panel.View()->viewport()->render(&canvas);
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
    WaitForRead(panel);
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
    QImage canvas(panel.View()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);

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

    TTimes shown;
    TTimes filled;
    for (const TReadyFace& ready : faces) {
        QElapsedTimer timer;
        timer.start();
        panel.SetFace(ready.Face.get(), ready.Mappings.get());
        Paint(panel, canvas);
        shown.Add(Elapsed(timer), ready.Face->FullName());
        WaitForRead(panel);
        Paint(panel, canvas);
        filled.Add(Elapsed(timer), ready.Face->FullName());
        panel.SetFace(nullptr, nullptr);
    }

    // A held arrow key: the panel follows each selection; after the last, the time until
    // it shows that face filled.
    TTimes burst;
    for (std::size_t start = 0; start + kBurstLength <= faces.size(); start += kBurstLength) {
        QElapsedTimer timer;
        for (std::size_t i = start; i < start + kBurstLength; ++i) {
            timer.start();
            panel.SetFace(faces[i].Face.get(), faces[i].Mappings.get());
            Paint(panel, canvas);
            QCoreApplication::processEvents();
            const auto left = static_cast<unsigned long>(std::max(0.0, kBurstIntervalMs - Elapsed(timer)));
            if (i + 1 < start + kBurstLength)
                QThread::msleep(left);
        }
        WaitForRead(panel);
        Paint(panel, canvas);
        burst.Add(Elapsed(timer), faces[start + kBurstLength - 1].Face->FullName());
        panel.SetFace(nullptr, nullptr);
    }
    shown.Print("shown");
    filled.Print("filled");
    burst.Print("burst");
    return 0;
}
