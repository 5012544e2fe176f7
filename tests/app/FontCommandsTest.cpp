// The font operation commands: which are enabled for a selection, which operation each
// starts, and the rename command from refusal to renamed files.

#include "InstalledFontsTestSupport.h"

#include "app/FontCommands.h"
#include "operations/FontProFrm.h"
#include "operations/RenameFontFrm.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QAction>
#include <QLineEdit>
#include <QWidget>

#include <ostream>

// Declared at global scope beside QString so that gtest prints QString values in failures as
// quoted text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using app::TFontCommand;
using app::TFontCommands;
using app::TFontSelection;
using operations::TFontOperation;
using settings::TFontViewerRegistrySettings;

// This order sets the order of EnabledNames' output, so the expected strings list object names in
// this order.
constexpr TFontCommand kAll[] = {TFontCommand::Install, TFontCommand::Uninstall,    TFontCommand::Load,
                                 TFontCommand::Unload,  TFontCommand::Delete,       TFontCommand::MoveToFolder,
                                 TFontCommand::CopyToFolder, TFontCommand::Rename};

// Joins the object names of the enabled actions with single spaces.
QString EnabledNames(const TFontCommands& commands)
{
    QStringList names;
    for (const TFontCommand command : kAll)
        if (commands.Action(command)->isEnabled())
            names << commands.Action(command)->objectName();
    return names.join(QLatin1Char(' '));
}

// A catalogue face whose full name equals the family, with the given file (none by default) and
// the same kind and type bits for every test face.
std::unique_ptr<catalogue::TFontItem> Face(const QString& family, const QString& file = QString())
{
    auto item = std::make_unique<catalogue::TFontItem>(family, false);
    item->SetFullName(family);
    item->SetFontFile(file);
    item->SetGdiTypeBits(4);
    item->SetFontKind(5);
    return item;
}

// Each test gets fresh commands owned by a plain widget, with settings opened first and
// ShowMessage diverted into FMessages, so refusals are checked as text instead of being shown.
class FontCommands : public qmtest::InstalledFontsTest {
protected:
    void SetUp() override
    {
        InstalledFontsTest::SetUp();
        // The move and copy test reads the remembered folder back from these settings.
        TFontViewerRegistrySettings::OpenApplicationSettings();
        FCommands = std::make_unique<TFontCommands>(&FOwner);
        FCommands->ShowMessage = [this](const QString& message, support::TMessageKind, int) { FMessages << message; };
    }

    QWidget FOwner;
    std::unique_ptr<TFontCommands> FCommands;
    QStringList FMessages;
};

// Row commands need rows, Install to Unload need a selected font, and while busy only Copy stays
// on for rows. Example: one row without a selected font enables Delete, Move, Copy and Rename but
// none of Install to Unload.
TEST_F(FontCommands, EnabledStatesFollowTheSelection)
{
    auto first = Face(QStringLiteral("First"));
    auto second = Face(QStringLiteral("Second"));
    const QString all = "miFontInstall miFontUninstall miFontLoad miFontUnload miEditDelete miEditMoveSelectedFonts "
                        "miEditCopySelectedFonts miEditRename";
    const struct {
        const char* Name;
        bool Current;
        int Selected;
        bool Busy;
        QString Enabled;
    } cases[] = {
        {"nothing", false, 0, false, ""},
        {"nothing, busy", false, 0, true, ""},
        {"rows and a selected font", true, 2, false, all},
        {"one row and a selected font", true, 1, false, all},
        {"rows, busy", true, 2, true, "miEditCopySelectedFonts"},
        {"rows, no selected font", false, 1, false, "miEditDelete miEditMoveSelectedFonts miEditCopySelectedFonts miEditRename"},
        {"a selected font, no rows", true, 0, false, "miFontInstall miFontUninstall miFontLoad miFontUnload"},
        {"a selected font, no rows, busy", true, 0, true, ""},
    };
    // first serves both as the selected font and as the first row, so Current and Selected vary
    // independently.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFontSelection selection;
        selection.List = app::TFontListKind::Browse;
        selection.SelectedFont = c.Current ? first.get() : nullptr;
        if (c.Selected > 0)
            selection.Items.push_back(first.get());
        if (c.Selected > 1)
            selection.Items.push_back(second.get());
        selection.EnumerationRunning = c.Busy;
        FCommands->SetSelection(selection);
        EXPECT_EQ(EnabledNames(*FCommands), c.Enabled);
    }
}

// ExecTaskWindow stands in for the modal task window: it records the operation, destination and
// families, then rejects, so no operation runs on the files.
TEST_F(FontCommands, EachCommandStartsItsOperationOnTheSelectedRows)
{
    auto first = Face(QStringLiteral("First"), FOutside + "/first.ttf");
    auto second = Face(QStringLiteral("Second"), FOutside + "/second.ttf");
    const QString folder = qmtest::FreshFolder(FOutside + "/target");
    TFontSelection selection;
    selection.List = app::TFontListKind::Browse;
    // The rows are in reverse order and the expected families are Second then First, so tasks
    // follow the row order, not the selected font.
    selection.Items = {second.get(), first.get()};
    selection.SelectedFont = first.get();
    FCommands->SetSelection(selection);
    QStringList titles;
    FCommands->ChooseFolder = [&](const QString& title, const QString&) {
        titles << title;
        return folder;
    };
    struct TStarted {
        TFontOperation Operation;
        QString Destination;
        QStringList Families;
    } started;
    bool windowOpen = false;
    // The callback must report the window open while it is shown and closed again after each
    // trigger.
    FCommands->OnTaskWindowOpen = [&](bool open) { windowOpen = open; };
    FCommands->ExecTaskWindow = [&](operations::TFontProForm& form) {
        EXPECT_TRUE(windowOpen);
        started.Operation = form.Operation();
        started.Destination = form.Engine()->DestinationFolder();
        started.Families.clear();
        for (const auto& task : form.Tasks())
            started.Families << task->FamilyNameText();
        return static_cast<int>(QDialog::Rejected);
    };
    const struct {
        TFontCommand Command;
        TFontOperation Operation;
        bool Folder;
    } cases[] = {
        {TFontCommand::Install, TFontOperation::Install, false},
        {TFontCommand::Uninstall, TFontOperation::Uninstall, false},
        {TFontCommand::Load, TFontOperation::Load, false},
        {TFontCommand::Unload, TFontOperation::Unload, false},
        {TFontCommand::Delete, TFontOperation::Delete, false},
        {TFontCommand::MoveToFolder, TFontOperation::Move, true},
        {TFontCommand::CopyToFolder, TFontOperation::Copy, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FCommands->Action(c.Command)->objectName().toStdString());
        started = {};
        FCommands->Action(c.Command)->trigger();
        EXPECT_EQ(started.Operation, c.Operation);
        EXPECT_EQ(started.Families, QStringList({"Second", "First"}));
        // Only Move and Copy ask for a folder; the chosen folder comes back with a trailing slash,
        // both in the engine and in the remembered setting.
        EXPECT_EQ(started.Destination, c.Folder ? folder + "/" : QString());
        EXPECT_FALSE(windowOpen);
    }
    // ChooseFolder is called twice in this run, once for Move and once for Copy, with these
    // titles.
    EXPECT_EQ(titles, QStringList({"Select a folder to move the font files to:",
                                   "Select a folder to copy the font files to:"}));
    EXPECT_EQ(TFontViewerRegistrySettings::Instance().GetMoveAndCopyToFolder(), folder + "/");

    // A cancelled folder picker starts nothing.
    FCommands->ChooseFolder = [](const QString&, const QString&) { return QString(); };
    // A marker value that no command in the loop set; if it survives the trigger, no task window
    // was opened.
    started = {};
    started.Operation = TFontOperation::LoadGroup;
    FCommands->Action(TFontCommand::MoveToFolder)->trigger();
    EXPECT_EQ(started.Operation, TFontOperation::LoadGroup);
}

// These refusals come before the rename dialog: no focused font, a face without a file, and a face
// the commands treat as a system font. Items holds a face in every case, so selected rows alone do
// not satisfy Rename.
TEST_F(FontCommands, RenameRefusesWhatCannotBeRenamed)
{
    auto unknown = Face(QStringLiteral("Unknown"));
    auto system = Face(QStringLiteral("Marlett"), FOutside + "/marlett.ttf");
    auto any = Face(QStringLiteral("Any"));
    bool dialogShown = false;
    // Records any opening of the dialog, which must not happen for these cases.
    FCommands->ExecRenameForm = [&](operations::TRenameFontForm&) { return dialogShown = true; };
    const struct {
        catalogue::TFontItem* Focused;
        const char* Message;
    } cases[] = {
        {nullptr, "No font item selected."},
        {unknown.get(), "It is not possible to rename the font file of the selected font item, because the source file is unknown."},
        {system.get(), "It is not possible to rename the font file of the selected font item, because this is a system font."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        FMessages.clear();
        TFontSelection selection;
        selection.Items = {any.get()};
        selection.FocusedFont = c.Focused;
        FCommands->SetSelection(selection);
        FCommands->Action(TFontCommand::Rename)->trigger();
        EXPECT_EQ(FMessages, QStringList{c.Message});
    }
    EXPECT_FALSE(dialogShown);
}

// For a Type 1 pair, renaming the metrics file renames the outline file with it; a name already
// taken is refused and leaves both files in place.
TEST_F(FontCommands, RenameMovesBothFilesOfAPairAndTellsTheMainWindow)
{
    const QString metrics = FOutside + "/Pair.pfm";
    const QString outline = FOutside + "/Pair.pfb";
    qmtest::WriteType1Pair(metrics, outline, "Pair-Regular");
    // Taken.pfm exists so that the first attempt collides.
    QFile::copy(metrics, FOutside + "/Taken.pfm");
    auto pair = Face(QStringLiteral("Pair"), metrics);
    pair->SetSecondFile(outline);
    pair->SetFontKind(3);
    pair->SetGdiTypeBits(2);
    TFontSelection selection;
    selection.Items = {pair.get()};
    selection.FocusedFont = pair.get();
    FCommands->SetSelection(selection);
    QString typed;
    // Stands in for the user: types the name into the dialog's edit field and accepts.
    FCommands->ExecRenameForm = [&](operations::TRenameFontForm& form) {
        auto* edit = form.findChild<QLineEdit*>(QStringLiteral("edFileName"));
        edit->setText(typed);
        form.accept();
        return form.result() == QDialog::Accepted;
    };
    QStringList flags;
    // Records each start and end of a rename; the expected on, off, on, off shows that the failed
    // attempt also switches it on and then off.
    FCommands->OnFileRenameRunning = [&](bool running) { flags << (running ? "on" : "off"); };
    QStringList renamed;
    // Receives the old and new paths of both files; it must stay silent when the rename fails.
    FCommands->OnFontFileRenamed = [&](const QString& oldFile, const QString& oldSecond, const QString& newFile,
                                       const QString& newSecond) { renamed << oldFile << oldSecond << newFile << newSecond; };

    typed = QStringLiteral("Taken.pfm");
    FCommands->Action(TFontCommand::Rename)->trigger();
    EXPECT_EQ(FMessages, QStringList{"Renaming failed. File Taken.pfm already exists."});
    EXPECT_TRUE(renamed.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(metrics));

    FMessages.clear();
    typed = QStringLiteral("Renamed.pfm");
    FCommands->Action(TFontCommand::Rename)->trigger();
    EXPECT_TRUE(FMessages.isEmpty());
    EXPECT_EQ(renamed, QStringList({metrics, outline, FOutside + "/Renamed.pfm", FOutside + "/Renamed.pfb"}));
    EXPECT_TRUE(QFileInfo::exists(FOutside + "/Renamed.pfm"));
    EXPECT_TRUE(QFileInfo::exists(FOutside + "/Renamed.pfb"));
    EXPECT_FALSE(QFileInfo::exists(outline));
    // The face itself now points at the renamed metrics file.
    EXPECT_EQ(pair->FontFile(), FOutside + "/Renamed.pfm");
    EXPECT_EQ(flags, QStringList({"on", "off", "on", "off"}));
}

} // namespace
