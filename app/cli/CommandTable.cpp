/*
 * Builds a fresh list of every sub-command in the order written here, owned by the returned
 * vector. TOperationCommand::AddAll appends its own commands at that point, between scan and
 * group, so any order-sensitive listing follows this sequence.
 */
#include "CliCommand.h"

#include "ActiveCommand.h"
#include "CharNameCommand.h"
#include "CharsCommand.h"
#include "ExportCommand.h"
#include "FindCharCommand.h"
#include "GroupCommand.h"
#include "InfoCommand.h"
#include "OperationCommand.h"
#include "PrintCommand.h"
#include "ScanCommand.h"

namespace cli {

std::vector<std::unique_ptr<TCliCommand>> AllCommands()
{
    std::vector<std::unique_ptr<TCliCommand>> commands;
    commands.push_back(std::make_unique<TInfoCommand>());
    commands.push_back(std::make_unique<TActiveCommand>());
    commands.push_back(std::make_unique<TScanCommand>());
    TOperationCommand::AddAll(commands);
    commands.push_back(std::make_unique<TGroupCommand>());
    commands.push_back(std::make_unique<TCharsCommand>());
    commands.push_back(std::make_unique<TCharNameCommand>());
    commands.push_back(std::make_unique<TFindCharCommand>());
    commands.push_back(std::make_unique<TExportCommand>());
    commands.push_back(std::make_unique<TPrintCommand>());
    return commands;
}

} // namespace cli
