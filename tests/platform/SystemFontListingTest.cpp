// The system font listing is kept between enumerations while nothing fontconfig builds it
// from changed; every change another program makes in a font folder must still show at the
// next enumeration.

#include "IsolatedEnvironment.h"

#include "platform/FontEnumeration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

const QString kSource = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

QString Folder()
{
    return QString::fromStdString(qmtest::IsolatedEnvironment::Global().UserFontFolder()) + QStringLiteral("/listing");
}

// The files of the listing's faces in the test's folder, sorted and joined.
std::string ListedFiles()
{
    const auto faces = platform::EnumerateSystemFonts();
    QStringList files;
    if (!faces)
        return "(no listing)";
    for (const platform::TSystemFontFace& face : *faces)
        if (face.File.startsWith(Folder() + QLatin1Char('/')))
            files << face.File.mid(Folder().size() + 1);
    files.sort();
    return files.join(QStringLiteral(", ")).toStdString();
}

TEST(SystemFontListing, AKeptListingSeesEveryChangeInAFontFolder)
{
    if (!QFileInfo::exists(kSource))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    QDir(Folder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Folder() + QStringLiteral("/sub/deeper")));
    ASSERT_TRUE(QFile::copy(kSource, Folder() + QStringLiteral("/a.ttf")));
    ASSERT_TRUE(QFile::copy(kSource, Folder() + QStringLiteral("/sub/b.ttf")));
    // A listing is kept only when every path it stamped is older than a second (fontconfig
    // writes its caches while listing): wait, and list once more to keep a trusted one.
    const auto settle = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        ListedFiles();
    };
    settle();
    ASSERT_EQ(ListedFiles(), "a.ttf, sub/b.ttf");

    const struct {
        const char* Name;
        std::function<bool()> Change;
        const char* Listed;
    } cases[] = {
        {"a file added two folders down",
         [] { return QFile::copy(kSource, Folder() + QStringLiteral("/sub/deeper/c.ttf")); },
         "a.ttf, sub/b.ttf, sub/deeper/c.ttf"},
        {"a file renamed in a sub-folder",
         [] { return QFile::rename(Folder() + QStringLiteral("/sub/b.ttf"), Folder() + QStringLiteral("/sub/e.ttf")); },
         "a.ttf, sub/deeper/c.ttf, sub/e.ttf"},
        {"a file removed", [] { return QFile::remove(Folder() + QStringLiteral("/a.ttf")); },
         "sub/deeper/c.ttf, sub/e.ttf"},
    };
    for (const auto& c : cases) {
        settle();
        ASSERT_TRUE(c.Change()) << c.Name;
        EXPECT_EQ(ListedFiles(), c.Listed) << c.Name;
    }
    QDir(Folder()).removeRecursively();
}

} // namespace
