// The kept preview images of the font lists: which cells an image serves, the byte bound, and
// a list whose preview column moved, changed its width or whose face names another file
// showing exactly what a fresh drawing shows.

#include "app/FontListIcons.h"
#include "app/FontListPreviews.h"
#include "app/FontListView.h"
#include "app/FontListModel.h"

#include "IsolatedEnvironment.h"
#include "catalogue/FontItem.h"
#include "settings/HeaderColumns.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using app::TFontListPreviewKey;
using app::TFontListPreviews;

QImage Image(int width, int height = 20)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

TFontListPreviewKey Key(std::uint64_t face = 1)
{
    return {face, QStringLiteral("Sample"), 12, 0xFF000000u, 20, 1.0, 0};
}

TEST(FontListPreviews, AnImageServesCellsOfItsKeyUpToItsWidth)
{
    TFontListPreviews previews(1 << 20);
    previews.Store(Key(), Image(256));
    EXPECT_NE(previews.Find(Key(), 200), nullptr);
    EXPECT_NE(previews.Find(Key(), 256), nullptr);
    EXPECT_EQ(previews.Find(Key(), 257), nullptr);  // a wider cell would show the cut text

    const struct {
        const char* what;
        std::function<void(TFontListPreviewKey&)> change;
    } others[] = {
        {"another face or generation", [](auto& k) { k.Face = 2; }},
        {"another text", [](auto& k) { k.Text = QStringLiteral("Digits"); }},
        {"another size", [](auto& k) { k.Points = 18; }},
        {"the selected row's colour", [](auto& k) { k.Pen = 0xFFFFFFFFu; }},
        {"another row height", [](auto& k) { k.Height = 27; }},
        {"another resolution", [](auto& k) { k.Ratio = 2.0; }},
        {"the face measured or not displayable", [](auto& k) { k.Look = 0x20; }},
    };
    for (const auto& other : others) {
        TFontListPreviewKey key = Key();
        other.change(key);
        EXPECT_EQ(previews.Find(key, 100), nullptr) << other.what;
    }
    // The drawing width has room to spare, and never less than the cell.
    for (const int cell : {1, 100, 162, 192, 200, 500})
        EXPECT_GE(TFontListPreviews::DrawWidthFor(cell), cell + 24) << cell;
}

TEST(FontListPreviews, TheLeastRecentlyUsedImagesGoBeyondTheBudget)
{
    const qint64 oneImage = Image(100).sizeInBytes();
    TFontListPreviews previews(3 * oneImage);
    for (std::uint64_t face = 1; face <= 3; ++face)
        previews.Store(Key(face), Image(100));
    ASSERT_NE(previews.Find(Key(1), 100), nullptr);  // face 1 used again: face 2 is the oldest now
    previews.Store(Key(4), Image(100));
    EXPECT_EQ(previews.Count(), 3);
    EXPECT_LE(previews.Bytes(), previews.BudgetBytes());
    EXPECT_NE(previews.Find(Key(1), 100), nullptr);
    EXPECT_EQ(previews.Find(Key(2), 100), nullptr);
    EXPECT_NE(previews.Find(Key(4), 100), nullptr);

    // Storing a key again replaces its image; one beyond the whole budget is not kept.
    previews.Store(Key(4), Image(50));
    EXPECT_EQ(previews.Find(Key(4), 100), nullptr);
    EXPECT_NE(previews.Find(Key(4), 50), nullptr);
    previews.Store(Key(5), Image(400));
    EXPECT_EQ(previews.Find(Key(5), 10), nullptr);
    EXPECT_LE(previews.Bytes(), previews.BudgetBytes());
    previews.Clear();
    EXPECT_EQ(previews.Count(), 0);
    EXPECT_EQ(previews.Bytes(), 0);
}

const QString kSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString kSerif = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");

std::unique_ptr<catalogue::TFontItem> FileFace(const QString& name, const QString& file)
{
    auto face = std::make_unique<catalogue::TFontItem>(name, false);
    face->SetFullName(name);
    face->SetStyleName(QStringLiteral("Book"));
    face->SetWeight(400);
    face->SetFontFile(file);
    face->SetGdiTypeBits(4);
    face->SetFontKind(5);
    return face;
}

class FontListPreviewCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(kSans) || !QFileInfo::exists(kSerif))
            GTEST_SKIP() << "the DejaVu fonts are not installed (fonts-dejavu-core)";
        // Names long enough to run past any cell: the preview text is the face's name.
        Faces.push_back(FileFace(QStringLiteral("Quillmark Sample Sans With A Preview Text Longer Than Its Cell"), kSans));
        Faces.push_back(FileFace(QStringLiteral("Quillmark Sample Serif With A Preview Text Longer Than Its Cell"), kSerif));
        for (auto& face : Faces)
            View.Model().AddRow(face.get());
        View.setAttribute(Qt::WA_DontShowOnScreen);
        View.resize(900, 200);
        View.ensurePolished();
        View.doItemsLayout();
        Paint();  // the faces are measured by their first drawing
        app::FontListPreviews().Clear();
    }
    void TearDown() override { app::FontListPreviews().Clear(); }

    // Rows of the list painted where they are, as an update of their region paints them.
    void PaintRows(QPainter& painter, const QRegion& rows)
    {
        View.viewport()->render(&painter, rows.boundingRect().topLeft(), rows);
    }
    // The list with every preview drawn: the rows whose new previews waited are painted over
    // the first paint, as the list paints them.
    QImage Paint()
    {
        QImage frame(View.viewport()->size(), QImage::Format_RGB32);
        frame.fill(Qt::white);
        QPainter painter(&frame);
        View.viewport()->render(&painter);
        while (View.PreviewsWaiting())
            PaintRows(painter, View.TakeWaitingRows());
        painter.end();
        return frame;
    }
    // The list as drawn from the kept images, and as drawn afresh.
    void ExpectSameAsFresh(const char* what)
    {
        const QImage kept = Paint();
        app::FontListPreviews().Clear();
        const QImage fresh = Paint();
        EXPECT_TRUE(kept == fresh) << what;
    }

    std::vector<std::unique_ptr<catalogue::TFontItem>> Faces;
    app::TFontListView View{QStringLiteral("vstTest"), nullptr};
};

TEST_F(FontListPreviewCells, AMovedOrResizedPreviewColumnShowsWhatAFreshDrawingShows)
{
    QHeaderView& header = *View.header();
    const settings::THeaderData initial = settings::ReadHeaderColumns(header);
    const struct {
        const char* what;
        std::function<void(settings::THeaderData&)> change;
    } cases[] = {
        {"narrower", [](auto& rows) { rows[0].Width -= 60; }},
        {"a little wider", [](auto& rows) { rows[0].Width += 20; }},
        {"much wider than the kept images", [](auto& rows) { rows[0].Width += 300; }},
        {"another column in front (the cell loses the row images)",
         [](auto& rows) { std::rotate(rows.begin(), rows.begin() + 3, rows.begin() + 4); }},
    };
    for (const auto& c : cases) {
        settings::ApplyHeaderRows(header, initial);
        View.RemeasureRows();
        app::FontListPreviews().Clear();
        Paint();  // the images kept for the first layout
        ASSERT_GT(app::FontListPreviews().Count(), 0);
        settings::THeaderData rows = initial;
        c.change(rows);
        settings::ApplyHeaderRows(header, rows);
        View.RemeasureRows();
        ExpectSameAsFresh(c.what);
    }
}

TEST_F(FontListPreviewCells, AFaceThatNamesAnotherFileIsDrawnAgain)
{
    const QImage sans = Paint();
    // The row's face now names the serif file, its name unchanged: a kept image would still
    // show the sans face.
    View.ShownFaces().Forget(Faces[0].get());
    Faces[0]->SetFontFile(kSerif);
    const QImage serif = Paint();
    EXPECT_FALSE(sans == serif);
    ExpectSameAsFresh("after the file changed");
}

TEST_F(FontListPreviewCells, NewPreviewsPastAPaintsTimeWaitForTheNextPaintsOfTheirRows)
{
    app::FontListPreviews().Clear();
    View.PreviewBudget().SetBudgetMs(0);
    const QImage whole = Paint();
    ASSERT_FALSE(View.PreviewsWaiting());

    // Every row takes longer than the paint's time: each paint draws one new preview.
    app::FontListPreviews().Clear();
    View.PreviewBudget().SetBudgetMs(1);
    View.OnBeforeItemPaint = [](catalogue::TFontItem&) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    QImage frame(View.viewport()->size(), QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    View.viewport()->render(&painter);
    ASSERT_TRUE(View.PreviewsWaiting());
    const QRect firstRow = View.visualRect(View.model()->index(0, 0));
    const QRegion waiting = View.TakeWaitingRows();
    EXPECT_FALSE(waiting.intersects(firstRow));
    EXPECT_TRUE(waiting.contains(View.visualRect(View.model()->index(1, 0)).center()));
    // The waiting row shows no preview yet; its other cells are drawn.
    const QRect secondPreview = View.visualRect(View.model()->index(1, 0)).adjusted(app::kRowImagesWidth + 5, 1, -3, -1);
    EXPECT_FALSE(frame.copy(secondPreview) == whole.copy(secondPreview));
    EXPECT_FALSE(View.PreviewsWaiting());  // taken: a later paint asks again when it must

    PaintRows(painter, waiting);
    int laterPaints = 1;
    while (View.PreviewsWaiting()) {
        PaintRows(painter, View.TakeWaitingRows());
        ++laterPaints;
    }
    painter.end();
    EXPECT_EQ(laterPaints, static_cast<int>(Faces.size()) - 1);
    EXPECT_TRUE(frame == whole);
    View.OnBeforeItemPaint = nullptr;
}

} // namespace
