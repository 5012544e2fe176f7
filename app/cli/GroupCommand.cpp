/*
 * Implements the group verbs. Run dispatches on the verb, and every verb first resolves the groups
 * folder from the application settings through GroupsFolder; when that fails, it prints the rule's
 * error to standard error and gives exit status 1. NAME is split at slashes and each part is
 * checked by NameParts. ExistingGroup turns a checked name into a folder path ending in a slash
 * and reports a missing group as a JSON error line on standard output. List and LoadOrUnload read
 * a group's faces by running a browse thread to its end (GroupFaces), while Add and LoadOrUnload
 * hand the work to TOperationCommand, so their tasks print as the operation commands print them.
 */
#include "GroupCommand.h"

#include "ActiveEnumerationRun.h"
#include "JsonLine.h"
#include "OperationCommand.h"

#include "catalogue/BrowseFontsThreadUnit.h"
#include "catalogue/FontFileList.h"
#include "catalogue/FontItem.h"
#include "groups/GroupFolderWalk.h"
#include "groups/GroupFolders.h"
#include "groups/GroupNames.h"
#include "groups/GroupsFolderRules.h"
#include "operations/FontRegistryUnit.h"
#include "platform/FileOperations.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QTextStream>

namespace cli {

namespace {

using operations::TFontOperation;

// The groups folder of the settings, checked by the groups-folder rules.
bool GroupsFolder(QString& folder)
{
    // Settings are opened first; the first-run folders are stored only when no groups folder is
    // set yet and the settings still mark a first run.
    settings::TFontViewerRegistrySettings& store = settings::TFontViewerRegistrySettings::OpenApplicationSettings();
    // A first start of the command line gets the folders a first start of the program gets.
    if (store.GetGroupsFolder().trimmed().isEmpty() && store.GetFirstRun())
        store.StoreFirstRunFolders();
    // Read again because StoreFirstRunFolders may just have set it; trimmed so surrounding spaces
    // reach neither the rule check nor the paths built from it.
    folder = store.GetGroupsFolder().trimmed();
    // A non-empty text means the folder breaks the rules; the text goes to standard error and
    // every caller then returns 1.
    if (const QString error = groups::GroupsFolderError(folder); !error.isEmpty()) {
        QTextStream(stderr) << error << '\n';
        return false;
    }
    // Callers append group names to this value with no separator of their own, so it must end in a
    // slash.
    folder = groups::WithTrailingSlash(folder);
    return true;
}

// A failed group verb is one JSON line on standard output with the name as the user gave it, so
// scripts read failures in the same stream as results.
void PrintGroupError(const QString& name, const QString& message)
{
    TJsonLine line;
    line.String("name", name).String("error", message).Boolean("succeeded", false);
    WriteJsonLine(line);
}

// NAME split into folder names, each checked by the group-name rules.
bool NameParts(const QString& name, QStringList& parts, QString& error)
{
    // SkipEmptyParts drops empty pieces: "/Projects//Poster/" gives ["Projects", "Poster"], and a
    // name made only of slashes gives no parts at all.
    parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        error = QStringLiteral("A group name is needed.");
        return false;
    }
    // Stops at the first part that breaks the group-name rules, leaving that part's error text in
    // error for the caller to print.
    for (const QString& part : parts) {
        error = groups::GroupNameError(part);
        if (!error.isEmpty())
            return false;
    }
    return true;
}

// The folder of an existing group; empty (and the error printed) otherwise.
QString ExistingGroup(const QString& groupsFolder, const QString& name)
{
    QStringList parts;
    QString error;
    if (!NameParts(name, parts, error)) {
        PrintGroupError(name, error);
        return QString();
    }
    // Rebuilt from the cleaned parts, so "Projects//Poster/" and "Projects/Poster" both give
    // "<root>Projects/Poster/".
    const QString folder = groupsFolder + parts.join(QLatin1Char('/')) + QLatin1Char('/');
    // Anything but a folder, whether a plain file of that name or nothing at all, counts as no
    // group.
    if (platform::EntryKindOf(folder) != platform::TEntryKind::Folder) {
        PrintGroupError(name, QStringLiteral("There is no group %1.").arg(name));
        return QString();
    }
    return folder;
}

// The faces of the fonts directly in folder, as the Groups tab lists them.
std::vector<std::unique_ptr<catalogue::TFontItem>> GroupFaces(const QString& folder, bool& completed)
{
    std::vector<std::unique_ptr<catalogue::TFontItem>> faces;
    catalogue::TFontFileList files;
    catalogue::TBrowseFontsThread thread(files, false, groups::WithoutTrailingSlash(folder));
    thread.Forget();
    // Dead links stay in the results rather than being left out.
    thread.SetKeepDeadLinks(true);
    // Each batch the thread reports is moved into faces, which leaves the batch's pointers empty;
    // the other callback arguments are ignored.
    thread.OnAdded = [&faces](catalogue::TFontItems& items, bool&, catalogue::TBaseFontsThreadEx&) {
        for (auto& item : items)
            faces.push_back(std::move(item));
    };
    QStringList errors;
    // completed is true only when the run reached its end and reported no error; the errors are
    // printed in either case.
    completed = RunToEnd(thread, errors) && errors.isEmpty();
    for (const QString& error : errors)
        QTextStream(stderr) << error << '\n';
    return faces;
}

} // namespace

QString TGroupCommand::Usage() const
{
    return QStringLiteral("list | new NAME | add --copy|--move|--link NAME FILE... | load NAME | unload NAME");
}

QString TGroupCommand::Summary() const
{
    return QStringLiteral("Lists, creates and fills font groups (folders below the groups folder), and loads or unloads "
                          "a group's fonts for this session.");
}

int TGroupCommand::Run(const QStringList& arguments)
{
    // With no arguments, value(0) is an empty verb, which matches nothing and ends at the usage
    // message.
    const QString verb = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (verb == QLatin1String("list") && rest.isEmpty())
        return List();
    if (verb == QLatin1String("new") && rest.size() == 1)
        return New(rest.front());
    // add is the only verb that checks its own argument count.
    if (verb == QLatin1String("add"))
        return Add(rest);
    if ((verb == QLatin1String("load") || verb == QLatin1String("unload")) && rest.size() == 1)
        return LoadOrUnload(rest.front(), verb == QLatin1String("load"));
    // An unknown verb or a wrong number of arguments prints the usage and returns kUsageError.
    QTextStream(stderr) << "Usage: quillmark-cli group " << Usage() << '\n';
    return kUsageError;
}

int TGroupCommand::List() const
{
    QString root;
    if (!GroupsFolder(root))
        return 1;
    // Stays true only while every group's faces were read completely; a partly read group still
    // gets its line, but the exit status becomes 1.
    bool allRead = true;
    groups::WalkGroupFolders(root, [&](std::unique_ptr<groups::TGroupItem> group) {
        bool completed = false;
        const auto faces = GroupFaces(group->Path, completed);
        // Only the faces that report themselves countable add to the group's count.
        int count = 0;
        for (const auto& face : faces)
            if (face->IsCountable())
                ++count;
        allRead = allRead && completed;
        TJsonLine line;
        // The name is the path relative to root without the trailing slash: root "/G/" and path
        // "/G/Projects/Poster/" give "Projects/Poster".
        line.String("name", groups::WithoutTrailingSlash(group->Path.mid(root.size())))
            .String("path", groups::WithoutTrailingSlash(group->Path))
            .Number("fonts", count);
        WriteJsonLine(line);
        return true;
    });
    return allRead ? 0 : 1;
}

int TGroupCommand::New(const QString& name) const
{
    QString root;
    if (!GroupsFolder(root))
        return 1;
    QStringList parts;
    QString error;
    if (!NameParts(name, parts, error)) {
        PrintGroupError(name, error);
        return 1;
    }
    // The last part is the new group and the rest name its parent: "Projects/Poster" creates
    // "Poster" in "<root>Projects/", and a single part creates the group directly in root.
    const QString leaf = parts.takeLast();
    const QString parent = root + (parts.isEmpty() ? QString() : parts.join(QLatin1Char('/')) + QLatin1Char('/'));
    // Any failure of CreateGroup, including one about the parent folder, comes back through
    // Message and is printed as the group error.
    const groups::TGroupChange made = groups::CreateGroup(parent, leaf);
    if (!made.Ok) {
        PrintGroupError(name, made.Message);
        return 1;
    }
    TJsonLine line;
    // The printed name is the cleaned one, rebuilt from the parts, so redundant slashes in the
    // input do not appear in it.
    line.String("name", parts.isEmpty() ? leaf : parts.join(QLatin1Char('/')) + QLatin1Char('/') + leaf)
        .String("path", groups::WithoutTrailingSlash(made.Path))
        .Boolean("succeeded", true);
    WriteJsonLine(line);
    return 0;
}

int TGroupCommand::Add(const QStringList& arguments) const
{
    // Each option maps to the word used as the command's name and to its operation; --link creates
    // shortcuts.
    const std::pair<const char*, std::pair<const char*, TFontOperation>> modes[] = {
        {"--copy", {"copy", TFontOperation::Copy}},
        {"--move", {"move", TFontOperation::Move}},
        {"--link", {"link", TFontOperation::CreateShortcut}},
    };
    const char* word = nullptr;
    TFontOperation operation = TFontOperation::Copy;
    QStringList rest;
    // Mode options may stand anywhere among the arguments; every other argument keeps its order in
    // rest.
    for (const QString& argument : arguments) {
        bool isMode = false;
        for (const auto& [option, mode] : modes) {
            if (argument == QLatin1String(option)) {
                // Repeating the same option is accepted; giving two different ones is a usage
                // error.
                if (word && QLatin1String(word) != QLatin1String(mode.first)) {
                    QTextStream(stderr) << "Only one of --copy, --move and --link.\n";
                    return kUsageError;
                }
                word = mode.first;
                operation = mode.second;
                isMode = true;
            }
        }
        if (!isMode)
            rest << argument;
    }
    // rest needs the group name and at least one file.
    if (!word || rest.size() < 2) {
        QTextStream(stderr) << "Usage: quillmark-cli group add --copy|--move|--link NAME FILE...\n";
        return kUsageError;
    }
    QString root;
    if (!GroupsFolder(root))
        return 1;
    // The first argument that is not a mode option is the group name, and the rest are the files.
    const QString folder = ExistingGroup(root, rest.takeFirst());
    if (folder.isEmpty())
        return 1;
    // The files go into the group folder through the operation command, named after the mode word.
    return TOperationCommand(QString::fromLatin1(word), operation).RunOnFiles(rest, folder);
}

int TGroupCommand::LoadOrUnload(const QString& name, bool load) const
{
    QString root;
    if (!GroupsFolder(root))
        return 1;
    const QString folder = ExistingGroup(root, name);
    if (folder.isEmpty())
        return 1;
    bool completed = false;
    // A partly read group still has its faces loaded or unloaded; completed goes to RunTasks as
    // allRead, so the exit status becomes 1.
    const auto faces = GroupFaces(folder, completed);
    const operations::TFontRegistry registry(true);
    std::vector<std::unique_ptr<operations::TFontItemPro>> tasks;
    for (const auto& face : faces) {
        // Each face becomes an operation task carrying the face's data and its index within its
        // file.
        auto task = std::make_unique<operations::TFontItemPro>(face->FamilyNameText(), false);
        task->CopyFrom(*face);
        task->SetFaceIndex(face->FaceIndex());
        // A face reached through a shortcut is never marked installed here; a face whose own file
        // is registered is marked installed and loaded, as RunOnFiles marks the files named on the
        // command line.
        if (!face->ViaShortcut() && TOperationCommand::IsRegisteredFile(registry, face->FontFile()))
            task->SetStatusFlags(catalogue::FontStatus::Installed | catalogue::FontStatus::FileLoaded);
        tasks.push_back(std::move(task));
    }
    const TOperationCommand command(load ? QStringLiteral("load") : QStringLiteral("unload"),
                                    load ? TFontOperation::LoadGroup : TFontOperation::UnloadGroup);
    // An empty destination: loading and unloading act on the faces where they are.
    return command.RunTasks(tasks, QString(), completed, registry);
}

} // namespace cli
