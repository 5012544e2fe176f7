// characters: the character views over every face of a set of font folders (offscreen).
//
//   characters [--passes N] [--search TEXT] [FOLDER...]
//
// FOLDER defaults to /usr/share/fonts (searched recursively for .ttf .otf .ttc .fon .fnt
// .pfm). Prints, with median and worst:
// - database: building the character database from the program's resource group (inflate
//   and parse), the fastest of the passes, and the heap it holds afterwards;
// - select: a face selected to a painted grid (mappings loaded, blocks built, layout, first
//   paint of the visible cells) in a 700 × 500 Characters panel;
// - scroll: one screenful scrolled and painted, five times a face;
// - find: "Find Next" downwards from the start over the whole name list (TEXT, default
//   "LETTER", matches thousands of names that most faces lack).

#include "app/cli/FaceItemOfRecord.h"
#include "app/cli/FontFileFinder.h"
#include "characters/CharacterDatabase.h"
#include "characters/CharacterSearch.h"
#include "characters/UnicodeResourceGroup.h"
#include "characters/widgets/CharacterGrid.h"
#include "characters/widgets/CharactersPanel.h"
#include "fontfile/FontFileFaces.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr int kScrollsPerFace = 5;

struct TOptions {
    int Passes = 5;
    QString Search = QStringLiteral("LETTER");
    QStringList Folders;
};

TOptions ParseOptions(const QStringList& arguments)
{
    TOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--passes") && i + 1 < arguments.size())
            options.Passes = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--search") && i + 1 < arguments.size())
            options.Search = arguments[++i];
        else
            options.Folders << arguments[i];
    }
    if (options.Folders.isEmpty())
        options.Folders << QStringLiteral("/usr/share/fonts");
    return options;
}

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
        std::printf("%-8s %6zu samples  median %8.3f ms  90%% %8.3f ms  worst %8.3f ms (%s)\n", what, sorted.size(),
                    sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], sorted.back(),
                    qPrintable(FWorstFace));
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

void MeasureDatabase(int passes)
{
    double fastest = 1e9;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer timer;
        timer.start();
        const characters::TCharacterDatabase database(characters::StoredUnicodeResourceGroup());
        fastest = std::min(fastest, Elapsed(timer));
    }
    const std::size_t before = mallinfo2().uordblks;
    auto database = std::make_unique<characters::TCharacterDatabase>(characters::StoredUnicodeResourceGroup());
    const std::size_t after = mallinfo2().uordblks;
    std::printf("database build (inflate and parse): fastest of %d %.3f ms; heap held %.2f MB (%d names, %d blocks)\n",
                passes, fastest, static_cast<double>(after - before) / (1024.0 * 1024.0), database->Names().Count(),
                database->Blocks().Count());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const TOptions options = ParseOptions(QCoreApplication::arguments());
    MeasureDatabase(options.Passes);
    const auto& names = characters::CharacterDatabase().Names();

    characters::TCharactersPanel panel;
    panel.resize(700, 500);
    panel.show();
    QApplication::processEvents();
    QImage canvas(panel.size(), QImage::Format_ARGB32_Premultiplied);

    TTimes select;
    TTimes scroll;
    TTimes find;
    int faces = 0;
    int files = 0;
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
            ++files;
            const QString secondFile = QFile::decodeName(QByteArray::fromStdString(request.SecondFile));
            for (std::size_t i = 0; i < result.Items.Count(); ++i) {
                const auto face = cli::FaceItemOfRecord(file, secondFile, result.Items[i], static_cast<int>(i));
                face->SetRefCount(1);
                ++faces;
                QElapsedTimer timer;
                timer.start();
                panel.SetFace(face.get());
                panel.Grid()->viewport()->render(&canvas);
                select.Add(Elapsed(timer), face->FullName());

                QScrollBar* bar = panel.Grid()->verticalScrollBar();
                for (int s = 0; s < kScrollsPerFace && bar->value() < bar->maximum(); ++s) {
                    timer.restart();
                    bar->setValue(bar->value() + bar->pageStep());
                    panel.Grid()->viewport()->render(&canvas);
                    scroll.Add(Elapsed(timer), face->FullName());
                }

                timer.restart();
                characters::FindCharacter(names, panel.Mappings(), options.Search, characters::kSearchRestartDown, false);
                find.Add(Elapsed(timer), face->FullName());

                panel.SetFace(nullptr);
                face->SetRefCount(0);
            }
        }
    }
    std::printf("%d files, %d faces\n", files, faces);
    select.Print("select");
    scroll.Print("scroll");
    find.Print("find");
    return 0;
}
