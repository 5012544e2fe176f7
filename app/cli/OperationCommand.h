#pragma once

// quillmark-cli install|uninstall|load|unload|delete|copy|move [--to FOLDER] FILE...: the
// operation engine on the faces of the named files, without questions. Prints one JSON object
// per task; exit status 0 only when every task succeeded.

#include "CliCommand.h"

#include "operations/FontOperationThreadUnit.h"

namespace operations {
class TFontRegistry;
} // namespace operations

namespace cli {

class TOperationCommand : public TCliCommand {
public:
    TOperationCommand(QString name, operations::TFontOperation operation);

    QString Name() const override { return FName; }
    QString Usage() const override;
    QString Summary() const override;
    int Run(const QStringList& arguments) override;

    // The seven commands.
    static void AddAll(std::vector<std::unique_ptr<TCliCommand>>& commands);

    // The operation on the faces of the files (into destination for copy, move and
    // shortcuts); one JSON object per task. Answers the exit status.
    int RunOnFiles(const QStringList& files, const QString& destination) const;
    // The operation on prepared tasks; allRead false makes the status 1 whatever the tasks do.
    int RunTasks(std::vector<std::unique_ptr<operations::TFontItemPro>>& tasks, const QString& destination,
                 bool allRead, const operations::TFontRegistry& registry) const;
    // Whether the installed-font view holds file.
    static bool IsRegisteredFile(const operations::TFontRegistry& registry, const QString& file);

private:
    bool NeedsDestination() const;
    // uninstall and unload also take a path whose file is gone (a dead link).
    bool RemovesLinks() const;

    QString FName;
    operations::TFontOperation FOperation;
};

} // namespace cli
