// The Edit commands' enabled states by focus and selection, the drop rules of the font lists,
// and font files in the clipboard's formats: what Quillmark writes and what file managers
// write, read back byte for byte.

#include "IsolatedEnvironment.h"

#include "app/EditCommands.h"
#include "app/FontFilesClipboard.h"
#include "app/FontFilesDropRules.h"
#include "catalogue/FontItem.h"
#include "groups/LocalFileUrls.h"
#include "platform/PathBytes.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using app::TEditCommand;
using app::TEditFocus;
using app::TEditState;
using app::TFontListKind;

// Gives a fresh, empty folder under the isolated environment's scratch area; removing it first
// keeps files from an earlier run from changing the results.
QString Scratch(const QString& name)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + "/" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// Creates an empty file or truncates an existing one; an ASSERT failure inside this void helper
// returns only from the helper, not from the calling test.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// The commands enabled in a state, as "Cut Copy Paste Delete Rename SelectAll Invert".
std::string Enabled(const TEditState& state)
{
    // Indexed by TEditCommand's integer value, so this order must match the enum's order up to
    // kEditCommandCount.
    static const char* const names[] = {"Cut", "Copy", "Paste", "Delete", "Rename", "SelectAll", "Invert"};
    std::string text;
    for (int i = 0; i < app::kEditCommandCount; ++i)
        if (app::EditCommandEnabled(static_cast<TEditCommand>(i), state)) {
            if (!text.empty())
                text += ' ';
            text += names[i];
        }
    return text;
}

// Expected strings list the enabled commands in enum order. For example, Browse with 2 of 3 rows
// selected enables every command but Paste, because nothing is on the clipboard.
TEST(EditCommands, EnabledStatesFollowTheFocusTheSelectionAndTheClipboard)
{
    // Builds a font-list state with the given numbers of rows and selected rows; every other field
    // keeps its default.
    const auto list = [](TFontListKind kind, int rows, int selected) {
        TEditState state;
        state.List = kind;
        state.Rows = rows;
        state.SelectedRows = selected;
        return state;
    };
    // Applies one change to a copy of the state and returns it, so each case reads as a base state
    // plus its differences.
    const auto with = [](TEditState state, auto change) {
        change(state);
        return state;
    };
    struct TCase {
        const char* Name;
        TEditState State;
        const char* Expected;
    };
    const TCase cases[] = {
        {"Browse, nothing selected", list(TFontListKind::Browse, 3, 0), "SelectAll Invert"},
        {"Browse, rows selected", list(TFontListKind::Browse, 3, 2), "Cut Copy Delete Rename SelectAll Invert"},
        {"Browse, files on the clipboard",
         with(list(TFontListKind::Browse, 3, 1), [](TEditState& s) { s.ClipboardHasFiles = true; }),
         "Cut Copy Paste Delete Rename SelectAll Invert"},
        {"Browse, an installed font among the rows",
         with(list(TFontListKind::Browse, 3, 2), [](TEditState& s) { s.ActiveFontSelected = true; }),
         "Copy Delete Rename SelectAll Invert"},
        {"Browse, while the enumeration runs",
         with(list(TFontListKind::Browse, 3, 2), [](TEditState& s) { s.EnumerationRunning = true; }),
         "Copy SelectAll Invert"},
        {"Active list never pastes",
         with(list(TFontListKind::Active, 3, 1), [](TEditState& s) { s.ClipboardHasFiles = true; }),
         "Cut Copy Delete Rename SelectAll Invert"},
        {"empty Group-fonts list, files on the clipboard",
         with(list(TFontListKind::GroupFonts, 0, 0), [](TEditState& s) { s.ClipboardHasFiles = true; }), "Paste"},
        {"text on the clipboard is no file",
         with(list(TFontListKind::Browse, 0, 0), [](TEditState& s) { s.ClipboardHasText = true; }), ""},
        {"group tree, no group", with(TEditState(), [](TEditState& s) { s.Focus = TEditFocus::GroupTree; }), ""},
        {"group tree, the root group",
         with(TEditState(), [](TEditState& s) {
             // Selected but not changeable: only Copy and Paste come on, and Delete and Rename
             // stay off.
             s.Focus = TEditFocus::GroupTree;
             s.GroupSelected = true;
             s.ClipboardHasFiles = true;
         }),
         "Copy Paste"},
        {"group tree, a group of the user's",
         with(list(TFontListKind::GroupFonts, 4, 4), [](TEditState& s) {
             // The list below holds four selected rows, yet the result follows the group: a
             // changeable group gives Copy, Delete and Rename, and there is no Paste without files
             // on the clipboard.
             s.Focus = TEditFocus::GroupTree;
             s.GroupSelected = true;
             s.GroupChangeable = true;
         }),
         "Copy Delete Rename"},
        {"sample editor, empty", with(TEditState(), [](TEditState& s) { s.Focus = TEditFocus::SampleEditor; }), ""},
        {"sample editor, text and a selection, text on the clipboard",
         with(list(TFontListKind::Browse, 3, 3), [](TEditState& s) {
             // With the sample editor focused, the list's selected rows and the files on the
             // clipboard play no part; Paste comes from the clipboard text, and Rename and Invert
             // do not appear.
             s.Focus = TEditFocus::SampleEditor;
             s.EditorHasText = true;
             s.EditorTextSelected = true;
             s.ClipboardHasText = true;
             s.ClipboardHasFiles = true;
         }),
         "Cut Copy Paste Delete SelectAll"},
        {"sample editor, text without a selection",
         with(TEditState(), [](TEditState& s) {
             // Text without a selection turns on SelectAll alone; Cut, Copy and Delete need
             // selected text.
             s.Focus = TEditFocus::SampleEditor;
             s.EditorHasText = true;
         }),
         "SelectAll"},
        {"character grid, a character",
         with(list(TFontListKind::Browse, 3, 3), [](TEditState& s) {
             // A selected character gives Copy only, although rows are selected and files are on
             // the clipboard.
             s.Focus = TEditFocus::CharacterGrid;
             s.CharacterSelected = true;
             s.ClipboardHasFiles = true;
         }),
         "Copy"},
        {"character grid, no character",
         with(TEditState(), [](TEditState& s) { s.Focus = TEditFocus::CharacterGrid; }), ""},
        {"information panel, a row with a value",
         with(list(TFontListKind::Browse, 3, 3), [](TEditState& s) {
             // As with the character grid, a selected value gives Copy only, whatever the list
             // underneath holds.
             s.Focus = TEditFocus::InformationPanel;
             s.InformationValueSelected = true;
         }),
         "Copy"},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(Enabled(test.State), test.Expected) << test.Name;
}

// Active means Installed, Loaded or FileLoaded without the shortcut flag; PrivatelyLoaded alone
// does not count, and SimilarInstalled next to Loaded makes the face inactive.
TEST(EditCommands, AnActiveFontIsInstalledOrLoadedNotThroughAShortcutAndNotMerelySimilar)
{
    using namespace catalogue::FontStatus;
    struct TCase {
        std::uint8_t Flags;
        bool ViaShortcut;
        bool Active;
    };
    // Flags are combined with |, so the last case shows that SimilarInstalled outweighs Loaded.
    for (const TCase test : {TCase{0, false, false}, TCase{Installed, false, true}, TCase{Loaded, false, true},
                             TCase{FileLoaded, false, true}, TCase{PrivatelyLoaded, false, false},
                             TCase{Installed, true, false}, TCase{Loaded | SimilarInstalled, false, false}}) {
        catalogue::TFontItem face(QStringLiteral("Family"), false);
        face.SetStatusFlags(test.Flags);
        face.SetViaShortcut(test.ViaShortcut);
        EXPECT_EQ(app::IsActiveFont(face), test.Active) << int(test.Flags) << " " << test.ViaShortcut;
    }
}

// Each braced case gives target, files, own rows and group in that order: Browse takes foreign
// files but refuses non-files and its own rows, Active refuses even with a group, and GroupFonts
// needs a group and refuses its own rows.
TEST(FontFilesDrop, TheActiveListItsOwnFilesAndAGroupListWithoutGroupRefuse)
{
    struct TCase {
        TFontListKind Target;
        bool Files;
        bool Own;
        bool Group;
        bool Accepted;
    };
    for (const TCase test : {TCase{TFontListKind::Browse, true, false, false, true},
                             TCase{TFontListKind::Browse, false, false, false, false},
                             TCase{TFontListKind::Browse, true, true, false, false},
                             TCase{TFontListKind::Active, true, false, true, false},
                             TCase{TFontListKind::GroupFonts, true, false, false, false},
                             TCase{TFontListKind::GroupFonts, true, false, true, true},
                             TCase{TFontListKind::GroupFonts, true, true, true, false}})
        EXPECT_EQ(app::DropAccepted({test.Target, test.Files, test.Own, test.Group}), test.Accepted)
            << int(test.Target) << test.Files << test.Own << test.Group;

    using groups::TDropEffect;
    // Read by argument position: with no flags the effect is Copy, the third alone gives Move, the
    // second with the third gives Link, and the fourth alone gives Link. A right drag, the first
    // argument, copies even with the third flag set.
    EXPECT_EQ(app::ProposedDropEffect(false, false, false, false), TDropEffect::Copy);
    EXPECT_EQ(app::ProposedDropEffect(false, true, false, false), TDropEffect::Copy);
    EXPECT_EQ(app::ProposedDropEffect(false, false, true, false), TDropEffect::Move);
    EXPECT_EQ(app::ProposedDropEffect(false, true, true, false), TDropEffect::Link);
    EXPECT_EQ(app::ProposedDropEffect(false, false, false, true), TDropEffect::Link);
    EXPECT_EQ(app::ProposedDropEffect(true, false, true, false), TDropEffect::Copy) << "a right drag copies";

    // The right button is released just before the drop: two more drag-overs still count.
    app::TRightDragCountdown countdown;
    // A fresh countdown is not in a right drag. After DragOver(true) and one DragOver(false),
    // RightDrag still answers true; a second DragOver(false) makes it false.
    EXPECT_FALSE(countdown.RightDrag());
    countdown.DragOver(true);
    countdown.DragOver(false);
    EXPECT_TRUE(countdown.RightDrag());
    countdown.DragOver(false);
    EXPECT_FALSE(countdown.RightDrag());
}

// When all paths share a folder, Folder keeps its trailing slash and Names are bare names in input
// order; otherwise Folder is empty and Names are the full paths. PathsOf joins the two back.
TEST(FontFilesClipboard, FilesOfOneFolderAreRelativeToItFilesOfSeveralAbsolute)
{
    const app::TShellItemList one = app::ShellItemListOf({"/f/a.ttf", "/f/b.pfm", "/f/b.pfb"});
    EXPECT_EQ(one.Folder, "/f/");
    EXPECT_EQ(one.Names, (QStringList{"a.ttf", "b.pfm", "b.pfb"}));
    // Folders differ in case only: two folders on Linux.
    const QStringList two{"/f/a.ttf", "/g/b.ttf", "/F/c.ttf"};
    // Folders are compared case-sensitively, so /f and /F differ and the list falls back to
    // absolute paths.
    const app::TShellItemList several = app::ShellItemListOf(two);
    EXPECT_TRUE(several.Folder.isEmpty());
    EXPECT_EQ(several.Names, two);
    EXPECT_EQ(app::PathsOf(one), (QStringList{"/f/a.ttf", "/f/b.pfm", "/f/b.pfb"}));
}

// Round-trips a name with a space and a name made from raw bytes, once as a copy and once as a
// cut, through every clipboard form FontFilesData writes.
TEST(FontFilesClipboard, CopiedAndCutFilesReadBackByteForByteInEveryForm)
{
    const QString folder = Scratch("clipboard");
    // The byte is appended to the encoded folder path, so this name starts as bytes, and
    // DecodePath turns it into the QString the other forms must reproduce.
    const QString odd = platform::DecodePath(QFile::encodeName(folder) + "/Caf\xe9 #1.ttf");
    const QStringList files{folder + "/a b.ttf", odd};
    for (const bool cut : {false, true}) {
        const std::unique_ptr<QMimeData> data(
            app::FontFilesData(files, cut ? app::TPreferredEffect::Move : app::TPreferredEffect::Copy));
        ASSERT_TRUE(data);
        // Each form carries the same files: the plain URLs, the GNOME text starting with the verb
        // and then a file URL, and the KDE cut marker only for a cut. ReadOfferedFiles then
        // recovers both the files and the effect.
        EXPECT_EQ(groups::LocalPathsOf(data->urls()), files);
        const QByteArray gnome = data->data(app::kGnomeCopiedFilesFormat);
        EXPECT_TRUE(gnome.startsWith(cut ? "cut\nfile:///" : "copy\nfile:///")) << gnome.constData();
        EXPECT_EQ(data->hasFormat(app::kKdeCutSelectionFormat), cut);
        const app::TOfferedFiles offered = app::ReadOfferedFiles(data.get());
        EXPECT_EQ(offered.Files, files);
        EXPECT_EQ(offered.Effect, cut ? app::TPreferredEffect::Move : app::TPreferredEffect::Copy);
    }
    // No files gives no mime data at all, not an empty object.
    EXPECT_EQ(app::FontFilesData({}, app::TPreferredEffect::Copy), nullptr);
}

// Formats as file managers write them: GNOME text with or without a trailing newline, and a URI
// list with a comment line and CRLF endings. The URI list carries no verb, so it reads as a copy.
TEST(FontFilesClipboard, FilesCopiedOrCutInAFileManagerAreRead)
{
    const QString folder = Scratch("manager");
    // Built with UrlOfLocalPath and encoded, so the expected local paths must come back equal
    // after decoding.
    const QString a = groups::UrlOfLocalPath(folder + "/a.ttf").toEncoded();
    const QString b = groups::UrlOfLocalPath(folder + "/b.otf").toEncoded();
    struct TCase {
        const char* Name;
        const char* Format;
        QByteArray Bytes;
        app::TPreferredEffect Effect;
    };
    const TCase cases[] = {
        {"GNOME copy", app::kGnomeCopiedFilesFormat, ("copy\n" + a + "\n" + b).toUtf8(), app::TPreferredEffect::Copy},
        {"GNOME cut", app::kGnomeCopiedFilesFormat, ("cut\n" + a + "\n" + b + "\n").toUtf8(), app::TPreferredEffect::Move},
        {"URI list", "text/uri-list", ("# a comment\r\n" + a + "\r\n" + b + "\r\n").toUtf8(), app::TPreferredEffect::Copy},
    };
    for (const TCase& test : cases) {
        QMimeData data;
        data.setData(QLatin1String(test.Format), test.Bytes);
        EXPECT_TRUE(app::OffersFiles(&data)) << test.Name;
        const app::TOfferedFiles offered = app::ReadOfferedFiles(&data);
        EXPECT_EQ(offered.Files, (QStringList{folder + "/a.ttf", folder + "/b.otf"})) << test.Name;
        EXPECT_EQ(offered.Effect, test.Effect) << test.Name;
    }
    // The KDE cut marker next to plain URLs turns the effect into Move.
    QMimeData kdeCut;
    kdeCut.setUrls({QUrl(a)});
    kdeCut.setData(app::kKdeCutSelectionFormat, "1");
    EXPECT_EQ(app::ReadOfferedFiles(&kdeCut).Effect, app::TPreferredEffect::Move);

    // A remote URL plus text offers no local files, so neither check finds any.
    QMimeData web;
    web.setUrls({QUrl("https://example.org/a.ttf")});
    web.setText("text");
    EXPECT_FALSE(app::OffersFiles(&web));
    EXPECT_TRUE(app::ReadOfferedFiles(&web).Files.isEmpty());
}

TEST(FontFilesClipboard, ARelativeNameNeverLeadsOutOfItsFolder)
{
    QMimeData data;
    // In this format the first line is the folder and the rest are names relative to it; the name
    // with encoded slashes and the bare ".." are both dropped, leaving only ok.ttf.
    data.setData(app::kShellItemListFormat, "file:///f/\r\n..%2Fetc%2Fpasswd\r\n..\r\nok.ttf\r\n");
    EXPECT_EQ(app::ReadOfferedFiles(&data).Files, QStringList{"/f/ok.ttf"});
}

// Each metrics file is followed by its outline file. An existing outline file in any letter case
// is used as found (one.Pfb), a missing one is named two.pfb, and one already in the list
// (three.PFB) is not added twice. Other files pass through in order.
TEST(FontFilesClipboard, AMetricsFileBringsItsOutlineFileWhateverTheCaseOfItsExtension)
{
    const QString folder = Scratch("type1");
    for (const char* name : {"one.PFM", "one.Pfb", "two.pfm", "three.pfm", "three.PFB"})
        Touch(folder + "/" + name);
    const QStringList result = app::WithOutlineFiles(
        {folder + "/one.PFM", folder + "/two.pfm", folder + "/three.pfm", folder + "/three.PFB", folder + "/x.ttf"});
    EXPECT_EQ(result, (QStringList{folder + "/one.PFM", folder + "/one.Pfb", folder + "/two.pfm", folder + "/two.pfb",
                                   folder + "/three.pfm", folder + "/three.PFB", folder + "/x.ttf"}));
}

} // namespace
