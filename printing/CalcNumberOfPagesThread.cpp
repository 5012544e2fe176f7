/*
 * Paginates off the main thread. For each face in order, it loads the face's character mappings
 * and splits the grid's rows into pages at the content height, breaking where IsBlockFirstRow
 * marks a block start. It then hands that face's pages to pagesFound before moving on. Progress is
 * reported after the first face, then at most every 750 ms, and once with true when every face is
 * done.
 */
#include "CalcNumberOfPagesThread.h"

#include "PreviewFonts.h"

#include "characters/FontCharacterMappings.h"

#include <QElapsedTimer>

namespace printing {

namespace {

constexpr qint64 kProgressInterval = 750;  // ms

} // namespace

TCalcNumberOfPagesThread::TCalcNumberOfPagesThread(const TReportFaces& faces, int columns, int contentHeight,
                                                   std::function<void(std::vector<TPageCharacterGrid>)> pagesFound,
                                                   std::function<void(bool)> progress)
    : FFaces(faces), FColumns(columns), FContentHeight(contentHeight), FPagesFound(std::move(pagesFound)),
      FProgress(std::move(progress))
{
}

TCalcNumberOfPagesThread::~TCalcNumberOfPagesThread()
{
    // Stops the run and waits for it, so run() has returned before the callbacks and the faces
    // reference go away.
    Terminate();
    wait();
}

void TCalcNumberOfPagesThread::run()
{
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    characters::TFontCharacterMappings mappings;
    // Passed to the pagination so that it can check for a Terminate request while working through
    // one face.
    const auto stop = [this] { return Terminated(); };
    bool firstReported = false;
    for (std::size_t i = 0; i < FFaces.size() && !Terminated(); ++i) {
        LoadReportMappings(FFaces[i], mappings);
        const std::int32_t rows = mappings.GridSize(FColumns).Rows;
        const auto pageRows = PaginateCharacterRows(
            rows, [&](std::int32_t row) { return mappings.IsBlockFirstRow(FColumns, row); }, FContentHeight, stop);
        // A face cut short by Terminate may have incomplete pages, so none of them are handed
        // over.
        if (Terminated())
            break;
        std::vector<TPageCharacterGrid> pages;
        pages.reserve(pageRows.size());
        for (const TPageRows& page : pageRows)
            pages.push_back({static_cast<int>(i), page});
        FPagesFound(std::move(pages));
        // The first page is reported at once, so that the preview shows it without waiting.
        if (!firstReported || sinceProgress.elapsed() >= kProgressInterval) {
            firstReported = true;
            FProgress(false);
            sinceProgress.restart();
        }
    }
    // A stopped run never reports completion, so the page count is not marked final.
    if (!Terminated())
        FProgress(true);
}

} // namespace printing
