// The Information panel over generated fonts: the rows it shows for each kind of face, the
// values read again from the file when the face changes, links and the
// desktop's default program, copying a row, wrapped rows, and a face whose file was removed.

#include "app/FontInformationLinks.h"
#include "app/FontInformationModel.h"
#include "app/FontInformationPanel.h"
#include "app/FontInformationView.h"
#include "app/MainFrm.h"
#include "catalogue/FontInformation.h"
#include "catalogue/FontItem.h"
#include "fontfile/GeneralFontInfo.h"
#include "settings/ApplicationRegistrySettings.h"

#include "IsolatedEnvironment.h"
#include "SfntBuilder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QTest>

#include <memory>

namespace {

using app::TFontInformationModel;
using app::TFontInformationPanel;
using app::TFontInformationView;
using catalogue::TFontItem;
namespace InfoId = catalogue::InfoId;
namespace FontKind = fontfile::FontKind;

// Gives each test its own emptied folder under the isolated scratch directory, so files left by an
// earlier run of the same test cannot change what the panel reads.
QString Folder(const QString& name)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/panel-" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// Writes a small sfnt with OS/2, head and kern tables, where pair i is glyph 1 against glyph 2 + i
// with value -10; for example, 3 gives the pairs (1,2), (1,3) and (1,4). It returns the path, so a
// call can go straight into Face.
QString WriteFont(const QString& path, int kerningPairs)
{
    sfnttest::TKernSubtable subtable;
    for (int i = 0; i < kerningPairs; ++i)
        subtable.Pairs.push_back({1, static_cast<std::uint16_t>(2 + i), -10});
    sfnttest::TSfntBuilder font;
    font.Table("OS/2", sfnttest::TOS2Fields{}.Build());
    font.Table("head", sfnttest::THeadFields{}.Build());
    font.Table("kern", sfnttest::KernTable({subtable}));
    const sfnttest::TByteVector bytes = font.Build();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

// Every face shares these PANOSE digits, vendor ID and names: a bare www host, an address in a
// scheme that is not for the web, an address wrapped in spaces and a manufacturer with an
// ampersand, which the link and copy tests rely on. An empty file leaves the face without a file
// on disk.
std::unique_ptr<TFontItem> Face(std::uint8_t kind, const QString& file = {})
{
    auto face = std::make_unique<TFontItem>(QStringLiteral("Test Sans"), false);
    face->SetFontKind(kind);
    face->SetFontFile(file);
    face->SetPanose({2, 11, 6, 3, 3, 8, 4, 2, 2, 4});
    face->SetVendorID(QStringLiteral("ACME"));
    fontfile::TAdditionalFontNameInfo names;
    names.VendorURL = u"www.vendor.example";
    names.DesignerURL = u"javascript:alert(document.cookie)";
    names.LicenseURL = u"  https://license.example/terms  ";
    names.Manufacturer = u"Acme & Sons";
    face->SetNameInfo(names);
    return face;
}

class FontInformationPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a new panel, shown at 420 by 600, with events processed so the view is
        // laid out before any test asks for geometry.
        FPanel = std::make_unique<TFontInformationPanel>();
        FPanel->resize(420, 600);
        FPanel->show();
        QApplication::processEvents();
    }

    TFontInformationView& View() { return *FPanel->View(); }
    const TFontInformationModel& Model() { return View().InformationModel(); }

    void Show(const TFontItem* face)
    {
        // The second argument of SetFace is always nullptr here; pending events are processed
        // before the test reads the model or view.
        FPanel->SetFace(face, nullptr);
        QApplication::processEvents();
    }

    // Looks only at top-level rows, matching them by caption; when no group has that caption the
    // result is an invalid index.
    QModelIndex Group(const QString& caption)
    {
        for (int g = 0; g < Model().rowCount(); ++g)
            if (Model().CaptionOf(Model().index(g, 0)) == caption)
                return Model().index(g, 0);
        return {};
    }

    // The model is two levels deep, groups then their rows, so this walks the children of every
    // group for the first row with that InfoId.
    QModelIndex Row(int id)
    {
        for (int g = 0; g < Model().rowCount(); ++g) {
            const QModelIndex group = Model().index(g, 0);
            for (int r = 0; r < Model().rowCount(group); ++r)
                if (Model().InfoIdOf(Model().index(r, 0, group)) == id)
                    return Model().index(r, 0, group);
        }
        return {};
    }

    // Visibility is asked of the view, not the model: rows hidden for a face kind are still found
    // by Row, so they stay in the model.
    bool Hidden(const QModelIndex& index) { return View().isRowHidden(index.row(), index.parent()); }
    QString Value(int id) { return Model().ValueOf(Row(id)); }

    // A point inside the row's value, near its left edge, with the row's group open.
    QPoint ValuePoint(int id)
    {
        // The group is opened first, because a row under a closed group has no rectangle. The 6
        // and 4 pixel offsets put the point just inside the top left of the value's text.
        View().expand(Row(id).parent());
        QApplication::processEvents();
        const QModelIndex value = Row(id).siblingAtColumn(TFontInformationModel::kValueColumn);
        View().scrollTo(value);
        const QRect rect = View().visualRect(value);
        return {rect.left() + 6, rect.top() + 4};
    }

    std::unique_ptr<TFontInformationPanel> FPanel;
};

TEST_F(FontInformationPanelTest, EmptyWithoutAFace)
{
    EXPECT_EQ(View().objectName(), QStringLiteral("vstFontInformation"));
    EXPECT_EQ(FPanel->objectName(), QStringLiteral("pnlInformation"));
    for (int g = 0; g < Model().rowCount(); ++g)
        EXPECT_TRUE(Hidden(Model().index(g, 0))) << g;
    EXPECT_FALSE(View().CanCopy());
    EXPECT_EQ(View().CopyAction()->text(), QStringLiteral("Copy Content to Clipboard"));
    // Painting must still produce an image when no face is shown.
    EXPECT_FALSE(View().grab().isNull());
    // The first group is selected and open, the others closed.
    EXPECT_TRUE(View().isExpanded(Group("General")));
    EXPECT_FALSE(View().isExpanded(Group("Naming")));
    EXPECT_EQ(View().currentIndex(), Group("General"));
}

TEST_F(FontInformationPanelTest, RowsShownForEachKindOfFace)
{
    const QString folder = Folder("kinds");
    // The second file exists with one byte, and every case sets it, so only the face's kind
    // decides whether second-file rows such as FileName2 or FileSize2 appear.
    QFile second(folder + "/a.pfb");
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    second.write("x");
    second.close();
    struct TCase {
        const char* Name;
        std::uint8_t Kind;
        QStringList ShownGroups;
        std::vector<int> ShownRows;
        std::vector<int> HiddenRows;
    };
    // Each case lists the groups that stay visible, in model order, and rows that must be shown or
    // hidden; for example, a raster face shows only General, Properties and Metrics and hides
    // Width, Panose and Tables. These faces have no font file, so only the kind is read.
    const TCase cases[] = {
        {"TrueType", FontKind::TrueType,
         {"General", "Properties", "Metrics", "Classification", "Naming", "Character Ranges", "File Structure"},
         {InfoId::Created, InfoId::KerningPairs, InfoId::PanoseDigit10, InfoId::UnicodeRanges},
         {InfoId::FileSize2, InfoId::Folder2}},
        {"bitmap", FontKind::Raster, {"General", "Properties", "Metrics"},
         {InfoId::FontType, InfoId::Folder, InfoId::Weight},
         {InfoId::FileName2, InfoId::Created, InfoId::Width, InfoId::Panose, InfoId::Tables}},
        {"Type 1", FontKind::PostScriptType1, {"General", "Properties", "Metrics", "Naming"},
         {InfoId::FileName2, InfoId::Copyright, InfoId::KerningPairs},
         {InfoId::Created, InfoId::Trademark, InfoId::Vendor, InfoId::GlyphCount, InfoId::Tables}},
        {"collection member", FontKind::TrueTypeCollection,
         {"General", "Properties", "Metrics", "Classification", "Naming", "File Structure"},
         {InfoId::Tables, InfoId::WinDescent},
         {InfoId::KerningPairs, InfoId::UnicodeRanges, InfoId::FileSize2}},
    };
    for (const TCase& c : cases) {
        const auto face = Face(c.Kind);
        face->SetSecondFile(second.fileName());
        Show(face.get());
        QStringList shown;
        for (int g = 0; g < Model().rowCount(); ++g)
            if (!Hidden(Model().index(g, 0)))
                shown << Model().CaptionOf(Model().index(g, 0));
        EXPECT_EQ(shown, c.ShownGroups) << c.Name;
        for (int id : c.ShownRows)
            EXPECT_FALSE(Hidden(Row(id))) << c.Name << " row " << id;
        for (int id : c.HiddenRows)
            EXPECT_TRUE(Hidden(Row(id))) << c.Name << " row " << id;
        // Clearing the panel between cases means each kind is shown starting from no face, not as
        // a change from the previous kind.
        Show(nullptr);
    }
}

TEST_F(FontInformationPanelTest, FollowsTheFaceAndReadsItsFileAgain)
{
    const QString folder = Folder("follow");
    const auto first = Face(FontKind::TrueType, WriteFont(folder + "/first.ttf", 3));
    const auto second = Face(FontKind::OpenTypeTrueType, WriteFont(folder + "/second.ttf", 5));
    // With 3 as the first PANOSE digit instead of 2, the second digit is captioned Tool Kind
    // rather than Serif Style, so the captions follow the first digit.
    second->SetPanose({3, 9});

    Show(first.get());
    EXPECT_EQ(Value(InfoId::KerningPairs), QStringLiteral("3"));
    EXPECT_TRUE(Value(InfoId::Tables).contains(QStringLiteral("kern - Kerning - ")));
    // PanoseDigit1 + 1 is the second digit; under family kind 2 its value 11 reads Normal Sans.
    EXPECT_EQ(Model().CaptionOf(Row(InfoId::PanoseDigit1 + 1)), QStringLiteral("Serif Style"));
    EXPECT_EQ(Value(InfoId::PanoseDigit1 + 1), QStringLiteral("Normal Sans"));
    EXPECT_EQ(Value(InfoId::FileName), QStringLiteral("first.ttf"));

    Show(second.get());
    EXPECT_EQ(Value(InfoId::KerningPairs), QStringLiteral("5"));
    EXPECT_EQ(FPanel->Extended().KerningPairs, 5);
    EXPECT_EQ(Model().CaptionOf(Row(InfoId::PanoseDigit1 + 1)), QStringLiteral("Tool Kind"));
    EXPECT_EQ(Value(InfoId::PanoseDigit1 + 1), QStringLiteral("Wild Brush - Drips a lot"));
    // The same face again is not read again; a face that went and came back is.
    ASSERT_TRUE(QFile::remove(second->FontFile()));
    Show(second.get());
    EXPECT_EQ(Value(InfoId::KerningPairs), QStringLiteral("5"));
    Show(first.get());
    Show(second.get());
    EXPECT_EQ(Value(InfoId::KerningPairs), QString());
}

TEST_F(FontInformationPanelTest, AFaceWhoseFileWasRemoved)
{
    const QString folder = Folder("removed");
    const auto face = Face(FontKind::TrueType, WriteFont(folder + "/gone.ttf", 2));
    Show(face.get());
    EXPECT_FALSE(Value(InfoId::FileSize).isEmpty());
    ASSERT_TRUE(QFile::remove(face->FontFile()));
    // Showing no face in between makes the next Show a new face, so its missing file is read
    // again.
    Show(nullptr);
    Show(face.get());
    EXPECT_EQ(Value(InfoId::FileSize), QString());
    EXPECT_EQ(Value(InfoId::Tables), QString());
    EXPECT_EQ(Value(InfoId::KerningPairs), QString());
    // What the catalogue knows stays.
    EXPECT_EQ(Value(InfoId::FileName), QStringLiteral("gone.ttf"));
    EXPECT_EQ(Value(InfoId::Folder), folder);
    EXPECT_EQ(Value(InfoId::Vendor), QStringLiteral("ACME"));
    // A missing file must not leave a modal dialog open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FontInformationPanelTest, FollowsChangesOfTheShownFace)
{
    const QString folder = Folder("changed");
    const auto face = Face(FontKind::TrueType, WriteFont(folder + "/before.ttf", 2));
    Show(face.get());
    const QString notInstalled = Value(InfoId::Status);

    // Installed, and moved to another name with another kerning table.
    face->SetStatus(catalogue::FontStatus::Installed, true);
    face->SetFontFile(WriteFont(folder + "/after.ttf", 7));
    // Status and file changed in place on the face already shown, so Show would not reread it;
    // RefreshChangedFace makes the panel read the same face again.
    FPanel->RefreshChangedFace();
    EXPECT_NE(Value(InfoId::Status), notInstalled);
    EXPECT_EQ(Value(InfoId::FileName), QStringLiteral("after.ttf"));
    EXPECT_EQ(Value(InfoId::KerningPairs), QStringLiteral("7"));
}

TEST_F(FontInformationPanelTest, LinksAreWebAndMailAddressesOnly)
{
    const auto face = Face(FontKind::TrueType);
    Show(face.get());
    EXPECT_EQ(View().LinkAt(ValuePoint(InfoId::VendorURL)), QUrl(QStringLiteral("http://www.vendor.example")));
    EXPECT_EQ(View().LinkAt(ValuePoint(InfoId::LicenseURL)), QUrl(QStringLiteral("https://license.example/terms")));
    EXPECT_TRUE(View().LinkAt(ValuePoint(InfoId::DesignerURL)).isEmpty());
    EXPECT_TRUE(View().LinkAt(ValuePoint(InfoId::Manufacturer)).isEmpty());
    // Past the end of the address's text is not the link.
    const QPoint beyond(View().columnViewportPosition(1) + View().columnWidth(1) - 4, ValuePoint(InfoId::VendorURL).y());
    EXPECT_TRUE(View().LinkAt(beyond).isEmpty());

    // The mouse over a link shows the hand; elsewhere the default cursor.
    QTest::mouseMove(View().viewport(), ValuePoint(InfoId::VendorURL));
    // The cursor follows LinkAt: the hand only over a link's text, the arrow just past it on the
    // same row.
    EXPECT_EQ(View().viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(View().viewport(), beyond);
    EXPECT_EQ(View().viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST(FontInformationLinks, OnlyOneWebOrMailAddressIsALink)
{
    const struct {
        const char* Value;
        const char* Link;  // empty: plain text
    } cases[] = {
        {"http://example.org/", "http://example.org/"},
        {" https://example.org/a?b=c ", "https://example.org/a?b=c"},
        {"HTTPS://EXAMPLE.ORG", "https://example.org"},
        {"www.example.org", "http://www.example.org"},
        {"mailto:type@example.org", "mailto:type@example.org"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"ftp://example.org/", ""},
        {"http://example.org/ and more words", ""},
        {"http://example.org/\r\nhttp://example.net/", ""},
        {"http:relative", ""},
        {"mailto:", ""},
        {"example.org", ""},
        {"", ""},
    };
    // An empty Link means the result must be an empty URL. Per the table, only http, https and
    // mailto with an address are links, scheme and host come out lower case, a bare www host gains
    // http, and text with words or a second line after the address stays plain.
    for (const auto& c : cases) {
        EXPECT_EQ(app::InformationLink(QString::fromUtf8(c.Value)).toString(), QString::fromUtf8(c.Link)) << c.Value;
    }
}

TEST_F(FontInformationPanelTest, AClickOpensTheLinkWithTheDefaultProgram)
{
    // A stand-in for the desktop's opener that notes what it was given.
    const QString folder = Folder("opener");
    const QString log = folder + "/opened.txt";
    QFile opener(folder + "/xdg-open");
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // The script appends each argument on its own line to the log file, so the log shows exactly
    // what each open was given.
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(log).toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Putting the folder first on PATH makes this xdg-open the one found before any other.
    qputenv("PATH", QFile::encodeName(folder) + ':' + path);

    const auto face = Face(FontKind::TrueType);
    Show(face.get());
    // The designer's address is clicked first and must open nothing, so the log's only line comes
    // from the vendor click.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, ValuePoint(InfoId::DesignerURL));
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, ValuePoint(InfoId::VendorURL));
    QFile opened(log);
    const QDeadlineTimer deadline(10000);
    // Waits up to ten seconds for the script to run, then 100 ms more so that a line from the
    // first click would have time to land too.
    while (!opened.exists() && !deadline.hasExpired())
        QTest::qWait(20);
    QTest::qWait(100);
    // PATH is restored before the assertions, so a failing assertion cannot leave it changed for
    // later tests.
    qputenv("PATH", path);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), QByteArray("http://www.vendor.example\n"));
}

TEST_F(FontInformationPanelTest, CopiesTheSelectedRowsValue)
{
    const auto face = Face(FontKind::TrueType);
    Show(face.get());
    // A known text on the clipboard first, so the test can tell that a copy actually replaced it.
    QApplication::clipboard()->setText(QStringLiteral("before"));

    View().expand(Group("Naming"));
    View().setCurrentIndex(Row(InfoId::Vendor));
    EXPECT_EQ(View().CopyAction()->text(), QStringLiteral("Copy Font Vendor to Clipboard"));
    View().CopyAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ACME"));

    // The ampersand of a caption is not taken for a menu accelerator.
    View().setCurrentIndex(Row(InfoId::Manufacturer));
    EXPECT_EQ(View().CopyAction()->text(), QStringLiteral("Copy Font Manufacturer to Clipboard"));
    View().CopyValue();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Acme & Sons"));

    // A group row, or a row without a value, leaves the clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    View().setCurrentIndex(Group("Naming"));
    EXPECT_EQ(View().CopyAction()->text(), QStringLiteral("Copy Content to Clipboard"));
    EXPECT_FALSE(View().CopyAction()->isEnabled());
    View().CopyValue();
    // Face sets no trademark, so this row has no value to copy.
    View().setCurrentIndex(Row(InfoId::Trademark));
    View().CopyValue();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    // Nor does Ctrl+C there (the tree would copy the caption of its current cell).
    View().setFocus();
    for (const QModelIndex& row : {Group("Naming"), Row(InfoId::Trademark)}) {
        View().setCurrentIndex(row);
        QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept")) << Model().CaptionOf(row).toStdString();
    }

    // Ctrl+C in the tree.
    View().setCurrentIndex(Row(InfoId::Vendor));
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ACME"));
}

TEST_F(FontInformationPanelTest, RowsAreAsHighAsTheirWrappedValues)
{
    const auto face = Face(FontKind::TrueType);
    fontfile::TAdditionalFontNameInfo names = face->NameInfo();
    // Three 40-letter words separated by spaces, so the description can wrap only at its two
    // spaces.
    names.Description = std::u16string(40, u'w') + u" " + std::u16string(40, u'w') + u" " + std::u16string(40, u'w');
    face->SetNameInfo(names);
    Show(face.get());
    View().expand(Group("Naming"));
    QApplication::processEvents();
    const auto height = [this](int id) {
        return View().visualRect(Row(id).siblingAtColumn(TFontInformationModel::kValueColumn)).height();
    };
    const int single = height(InfoId::Vendor);
    const int wide = height(InfoId::Description);
    EXPECT_GT(wide, single);
    EXPECT_EQ(height(InfoId::VendorURL), single);  // links stay on one line

    // A 300-pixel name column in a 420-wide panel leaves less width for values, so the description
    // wraps into more lines and its row grows again.
    View().header()->resizeSection(TFontInformationModel::kNameColumn, 300);
    FPanel->resize(420, 600);
    QApplication::processEvents();
    EXPECT_GT(height(InfoId::Description), wide);
}

TEST_F(FontInformationPanelTest, CtrlWithKeypadPlusDoesNotOpenTheGroups)
{
    const auto face = Face(FontKind::TrueType);
    Show(face.get());
    View().setFocus();
    View().setCurrentIndex(Group("Naming"));
    // Ctrl with keypad plus must leave the group closed, while plain plus opens it.
    QTest::keyClick(&View(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_FALSE(View().isExpanded(Group("Naming")));
    QTest::keyClick(&View(), Qt::Key_Plus);
    EXPECT_TRUE(View().isExpanded(Group("Naming")));
}

TEST(FontInformationMainWindow, ThePanelFollowsTheSelectedFont)
{
    // The settings instance is freed before and after, so the main window starts from a new
    // instance and leaves none behind for other tests.
    settings::TBaseRegistrySettings::FreeInstance();
    {
        app::TMainFormFM form;
        auto* dock = form.findChild<QDockWidget*>(QStringLiteral("dpInformation"));
        ASSERT_NE(dock, nullptr);
        auto* view = dock->findChild<TFontInformationView*>(QStringLiteral("vstFontInformation"));
        ASSERT_NE(view, nullptr);
        const auto face = Face(FontKind::TrueType, WriteFont(Folder("window") + "/w.ttf", 1));
        form.SelectFont(face.get(), app::TSelectionSource::List);
        EXPECT_EQ(view->Face(), face.get());
        // The third row of the second group shows the selected face's file name.
        EXPECT_EQ(view->InformationModel().ValueOf(view->InformationModel().index(2, 0, view->InformationModel().index(1, 0))),
                  QStringLiteral("w.ttf"));
        form.SelectFont(nullptr, app::TSelectionSource::List);
        EXPECT_EQ(view->Face(), nullptr);
    }
    settings::TBaseRegistrySettings::FreeInstance();
}

} // namespace
