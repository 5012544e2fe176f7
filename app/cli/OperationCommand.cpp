/*
 * Runs a font operation on files named on the command line, without the program's own enumeration.
 * Run parses --to and the file arguments. RunOnFiles reads each file's faces into TFontItemPro
 * tasks and marks the faces of files found in the font registry as installed and loaded. RunTasks
 * runs one TFontOperationThread over the tasks, with TRegisteredFilesCatalogue as its catalogue,
 * and then prints one JSON line per task. The exit status is 0 only when every file was read and
 * every task succeeded.
 */
#include "OperationCommand.h"

#include "FaceItemOfRecord.h"
#include "JsonLine.h"

#include "fontfile/FontFileFaces.h"
#include "operations/FontRegistryUnit.h"
#include "platform/FileOperations.h"
#include "platform/PathBytes.h"
#include "settings/ApplicationRegistrySettings.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <exception>

namespace cli {

namespace {

using operations::TFontItemPro;
namespace FontStatus = catalogue::FontStatus;

// canonicalFilePath is empty for a path that does not exist, and the absolute path is used
// instead.
QString Canonical(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

// Without the program's enumeration, a named file is judged by the installed-font view: a
// registered file is installed and active, and it is its own matching font; for a file that
// is not registered, the file of the same name in the fonts folder that holds its bytes (the
// copy a copied install made) is.
class TRegisteredFilesCatalogue : public operations::TFontOperationCatalogue {
public:
    // Holds the registry by reference; RunTasks' caller keeps it alive for the whole run of the
    // thread.
    explicit TRegisteredFilesCatalogue(const operations::TFontRegistry& registry) : FRegistry(registry) {}

    std::unique_ptr<catalogue::TFontItem> MatchingFont(const catalogue::TFontItem& item) override
    {
        // Such an item is matched by a detached copy of itself.
        if (item.HasStatus(FontStatus::Installed))
            return operations::DetachedCopy(item);
        const QString name = item.RegistryName();
        for (const auto* entries : {&FRegistry.FontEntries(), &FRegistry.Type1Entries()}) {
            for (const operations::TFontRegEntry& entry : *entries) {
                // Skips entries with no file info, a nameless item, entries whose name is neither
                // the registry name nor that name followed by " (" ("Serif" matches "Serif
                // (TrueType)"), and files outside the fonts folder.
                if (!entry.Info || name.isEmpty() || (entry.Name != name && !entry.Name.startsWith(name + " ("))
                    || !entry.Info->FileName.startsWith(FRegistry.FontsFolder()))
                    continue;
                // The candidate is a copy of the item pointed at the registered file and its
                // outline file and marked installed; it is returned only when IsCopyOf accepts it,
                // and otherwise the search goes on.
                auto installed = operations::DetachedCopy(item);
                installed->SetFontFile(entry.Info->FileName);
                installed->SetSecondFile(entry.Info->OutlineFileName);
                installed->SetStatusFlags(FontStatus::Installed | FontStatus::FileLoaded);
                if (operations::IsCopyOf(item, *installed))
                    return installed;
            }
        }
        // No entry qualified: the item has no matching font.
        return nullptr;
    }
    // These bodies are empty, so the operation's catalogue updates are dropped; each command run
    // builds its registry anew.
    void AddAsInstalled(const catalogue::TFontItem&) override {}
    void AddAsLoaded(const catalogue::TFontItem&) override {}
    void Remove(const catalogue::TFontItem&) override {}
    void FileMoved(const catalogue::TFontItem&, const catalogue::TFontItem&) override {}

private:
    const operations::TFontRegistry& FRegistry;
};

bool IsRegistered(const operations::TFontRegistry& registry, const QString& file)
{
    // Qt's path calls would read a name that is not UTF-8 as another file's.
    if (platform::HoldsEscapedBytes(file))
        return false;
    // Both sides are compared in canonical form, so a file named through a link or a relative path
    // still matches its registered entry.
    const QString wanted = Canonical(file);
    // Regular and Type 1 entries are both searched; the first match ends the search.
    for (const auto* entries : {&registry.FontEntries(), &registry.Type1Entries()})
        for (const operations::TFontRegEntry& entry : *entries)
            if (entry.Info && Canonical(entry.Info->FileName) == wanted)
                return true;
    return false;
}

// A task for a path that is no font file (any more): no names, only the path.
std::unique_ptr<TFontItemPro> BareItem(const QString& file)
{
    auto item = std::make_unique<TFontItemPro>(QString(), false);
    item->SetFontFile(file);
    return item;
}

// Same shape as the group error line, keyed by file and with succeeded false.
void PrintError(const QString& file, const QString& message)
{
    TJsonLine line;
    line.String("file", file).String("error", message).Boolean("succeeded", false);
    WriteJsonLine(line);
}

} // namespace

// Public, so that the group command marks its faces by the same registry check.
bool TOperationCommand::IsRegisteredFile(const operations::TFontRegistry& registry, const QString& file)
{
    return IsRegistered(registry, file);
}

TOperationCommand::TOperationCommand(QString name, operations::TFontOperation operation)
    : FName(std::move(name))
    , FOperation(operation)
{
}

// One command for each verb, added in the order of the table.
void TOperationCommand::AddAll(std::vector<std::unique_ptr<TCliCommand>>& commands)
{
    using operations::TFontOperation;
    const std::pair<const char*, TFontOperation> all[] = {
        {"install", TFontOperation::Install}, {"uninstall", TFontOperation::Uninstall},
        {"load", TFontOperation::Load},       {"unload", TFontOperation::Unload},
        {"delete", TFontOperation::Delete},   {"copy", TFontOperation::Copy},
        {"move", TFontOperation::Move},
    };
    for (const auto& [name, operation] : all)
        commands.push_back(std::make_unique<TOperationCommand>(QString::fromLatin1(name), operation));
}

bool TOperationCommand::RemovesLinks() const
{
    // The verbs that also accept a path that is no longer a file.
    return FOperation == operations::TFontOperation::Uninstall || FOperation == operations::TFontOperation::Unload;
}

bool TOperationCommand::NeedsDestination() const
{
    // The verbs that require --to.
    return FOperation == operations::TFontOperation::Copy || FOperation == operations::TFontOperation::Move;
}

QString TOperationCommand::Usage() const
{
    return NeedsDestination() ? QStringLiteral("--to FOLDER FILE...") : QStringLiteral("FILE...");
}

QString TOperationCommand::Summary() const
{
    using operations::TFontOperation;
    switch (FOperation) {
    case TFontOperation::Install:
        return QStringLiteral("Installs the faces of the font files for the user.");
    case TFontOperation::Uninstall:
        return QStringLiteral("Uninstalls the faces of the font files; installed copies go to the backup folder.");
    case TFontOperation::Load:
        return QStringLiteral("Loads the faces of the font files for this session.");
    case TFontOperation::Unload:
        return QStringLiteral("Unloads the faces of the font files until the next login.");
    case TFontOperation::Delete:
        return QStringLiteral("Moves the font files to the Trash.");
    case TFontOperation::Copy:
        return QStringLiteral("Copies the font files (with their Type 1 companions) into FOLDER.");
    case TFontOperation::Move:
        return QStringLiteral("Moves the font files (with their Type 1 companions) into FOLDER.");
    default:
        return QString();
    }
}

int TOperationCommand::Run(const QStringList& arguments)
{
    QString destination;
    QStringList files;
    // --to takes the next argument, and the last of several wins; a final --to with nothing after
    // it is reported as an unknown option, as is any other argument starting with "--".
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--to") && i + 1 < arguments.size())
            destination = arguments[++i];
        else if (arguments[i].startsWith(QLatin1String("--"))) {
            QTextStream(stderr) << "Unknown option: " << arguments[i] << '\n';
            return kUsageError;
        } else
            files << arguments[i];
    }
    if (files.isEmpty() || (NeedsDestination() && destination.isEmpty())) {
        QTextStream(stderr) << "Usage: quillmark-cli " << Name() << ' ' << Usage() << '\n';
        return kUsageError;
    }
    // Checked before any file is read, so a bad destination leaves every file untouched.
    if (NeedsDestination() && platform::EntryKindOf(destination) != platform::TEntryKind::Folder) {
        QTextStream(stderr) << "Not a folder: " << destination << '\n';
        return kUsageError;
    }

    return RunOnFiles(files, destination);
}

int TOperationCommand::RunOnFiles(const QStringList& files, const QString& destination) const
{
    // Settings are opened before any task runs; the returned object is not used here.
    settings::TFontViewerRegistrySettings::OpenApplicationSettings();
    const operations::TFontRegistry registry(true);
    bool allRead = true;
    std::vector<std::unique_ptr<TFontItemPro>> owned;
    for (const QString& named : files) {
        // Tasks carry the absolute path, while error lines name the file as it was given.
        const QString file = platform::AbsolutePath(named);
        if (platform::EntryKindOf(file) != platform::TEntryKind::File) {
            // A font whose file is gone can still be installed or loaded by a link to it.
            if (RemovesLinks()) {
                // A missing file becomes a task with only its path.
                owned.push_back(BareItem(file));
                continue;
            }
            PrintError(named, QStringLiteral("Font file not found."));
            allRead = false;
            continue;
        }
        fontfile::TFontReadRequest request;
        // Only FirstFile is set; SecondFile is taken from the request after the read and given to
        // every face.
        request.FirstFile = platform::EncodePath(file).toStdString();
        fontfile::TFontReadResult result;
        try {
            result = fontfile::ReadFontFileFaces(request);
        } catch (const std::exception& error) {
            PrintError(named, QString::fromUtf8(error.what()));
            allRead = false;
            continue;
        }
        const QString secondFile = platform::DecodePath(QByteArray::fromStdString(request.SecondFile));
        // A file that yields no face adds no task and prints nothing, and it leaves allRead
        // unchanged.
        for (std::size_t i = 0; i < result.Items.Count(); ++i) {
            const fontfile::TGeneralFontInfoItem& record = result.Items[i];
            auto item = std::make_unique<TFontItemPro>(QString::fromStdU16String(record.FamilyName()), false);
            FillFaceItem(*item, file, secondFile, record);
            // All faces of a registered file are marked installed and loaded.
            if (IsRegistered(registry, file))
                item->SetStatusFlags(FontStatus::Installed | FontStatus::FileLoaded);
            owned.push_back(std::move(item));
        }
    }

    return RunTasks(owned, destination, allRead, registry);
}

int TOperationCommand::RunTasks(std::vector<std::unique_ptr<TFontItemPro>>& owned, const QString& destination,
                                bool allRead, const operations::TFontRegistry& registry) const
{
    // The thread works on raw pointers; owned keeps the items alive until they have been printed.
    std::vector<TFontItemPro*> tasks;
    for (const auto& item : owned)
        tasks.push_back(item.get());
    operations::TFontOperationThread thread;
    thread.SetOperation(FOperation);
    thread.SetDestinationFolder(platform::AbsolutePath(destination));
    thread.SetTasks(tasks);
    thread.SetCatalogue(std::make_unique<TRegisteredFilesCatalogue>(registry));
    // Tasks are printed only after RunSynchronously returns, in the order they were given.
    thread.RunSynchronously();

    bool allSucceeded = allRead;
    for (const TFontItemPro* item : tasks) {
        TJsonLine line;
        line.String("file", item->FontFile())
            .String("face", item->FullName())
            .String("operation", Name())
            .String("status", item->StatusText())
            .Boolean("succeeded", item->Succeeded());
        // "cause" appears only when the task has a detail text.
        if (!item->Detail().isEmpty())
            line.String("cause", item->Detail());
        WriteJsonLine(line);
        // A single failed task makes the status 1, but every task is still printed.
        allSucceeded = allSucceeded && item->Succeeded();
    }
    return allSucceeded ? 0 : 1;
}

} // namespace cli
