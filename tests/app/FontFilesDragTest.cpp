// The files a drag out of a font list offers.

#include "IsolatedEnvironment.h"

#include "app/FontFilesDrag.h"
#include "catalogue/FontItem.h"
#include "groups/LocalFileUrls.h"

#include <QDir>
#include <QFile>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a face of family "Family" whose first file is file and second file is second, empty for a
// single-file face; only when shortcut is given is the face marked as reached through that
// shortcut path.
std::unique_ptr<catalogue::TFontItem> Face(const QString& file, const QString& second = QString(),
                                           const QString& shortcut = QString())
{
    auto face = std::make_unique<catalogue::TFontItem>(QStringLiteral("Family"), false);
    face->SetFontFile(file);
    face->SetSecondFile(second);
    if (!shortcut.isEmpty()) {
        face->SetViaShortcut(true);
        face->SetShortcutPath(shortcut);
    }
    return face;
}

TEST(FontFilesDrag, SourceFilesThatExistOnceEach)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/drag";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const char* name : {"a.ttf", "t1.pfm", "t1.pfb"}) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // QFile::link makes a symbolic link here, so a.lnk leads to a.ttf and the linked face below
    // names both.
    ASSERT_TRUE(QFile::link(folder + "/a.ttf", folder + "/a.lnk"));
    const auto plain = Face(folder + "/a.ttf");
    const auto pair = Face(folder + "/t1.pfm", folder + "/t1.pfb");
    // Through a link: the link goes, never the file it leads to.
    const auto linked = Face(folder + "/a.ttf", QString(), folder + "/a.lnk");
    const auto gone = Face(folder + "/gone.ttf");
    // The list holds plain twice and a face whose file was never written, so the expected result
    // keeps each existing path once, in order of first appearance, with the .pfm before its .pfb
    // and the link in place of the file it leads to.
    const std::vector<const catalogue::TFontItem*> faces{plain.get(), pair.get(), linked.get(), gone.get(), plain.get()};
    const QStringList expected{folder + "/a.ttf", folder + "/t1.pfm", folder + "/t1.pfb", folder + "/a.lnk"};
    EXPECT_EQ(app::DraggedFontFiles(faces), expected);
    const std::unique_ptr<QMimeData> data(app::FontFilesMimeData(faces));
    ASSERT_TRUE(data);
    EXPECT_EQ(groups::LocalPathsOf(data->urls()), expected);
    // A list whose only face has no file on disk yields no mime data at all, a null pointer rather
    // than empty data.
    EXPECT_EQ(app::FontFilesMimeData({gone.get()}), nullptr);
}

} // namespace
