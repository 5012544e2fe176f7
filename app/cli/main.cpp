// quillmark-cli: the font readers and operations of Quillmark for scripts.

#include "CliCommand.h"

#include "catalogue/GlobalFontManagerUnit.h"
#include "platform/PathBytes.h"
#include "settings/FileVersionInfo.h"
#include "support/ProgramServices.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>
#include <string_view>

namespace {

using TCommands = std::vector<std::unique_ptr<cli::TCliCommand>>;

void WriteUsage(QTextStream& out, const TCommands& commands)
{
    out << "Usage: quillmark-cli COMMAND [ARGUMENTS]\n"
           "       quillmark-cli --help | --version\n"
           "       quillmark-cli COMMAND --help\n\nCommands:\n";
    for (const auto& command : commands) {
        out << "  " << command->Name();
        if (!command->Usage().isEmpty())
            out << ' ' << command->Usage();
        out << '\n';
    }
    out << "\nEach command prints one JSON object a line on standard output.\n";
}

void WriteCommandHelp(QTextStream& out, const cli::TCliCommand& command)
{
    out << "Usage: quillmark-cli " << command.Name();
    if (!command.Usage().isEmpty())
        out << ' ' << command.Usage();
    out << "\n\n" << command.Summary() << '\n';
}

bool IsHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

// A help request among the command's options (before a "--" that ends them).
bool AsksForHelp(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            return false;
        if (IsHelp(argument))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // export and print draw faces, which needs the font machinery of a GUI application; a
    // command-line tool never shows a window, so it draws offscreen unless told otherwise.
    const bool drawing = argc > 1 && (std::string_view(argv[1]) == "export" || std::string_view(argv[1]) == "print");
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        drawing ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillmark-cli"));

    const auto commands = cli::AllCommands();
    // The arguments byte for byte: a file name that is not UTF-8 must name that file, not the
    // one QCoreApplication::arguments() would decode it to.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << platform::DecodePath(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.isEmpty()) {
        WriteUsage(err, commands);
        return cli::kUsageError;
    }
    const QString name = arguments.takeFirst();
    if (IsHelp(name)) {
        WriteUsage(out, commands);
        return 0;
    }
    if (name == QLatin1String("--version")) {
        out << "quillmark-cli " << settings::FileVersionInfo().FileVersion << '\n';
        return 0;
    }
    for (const auto& command : commands) {
        if (command->Name() != name)
            continue;
        if (AsksForHelp(arguments)) {
            WriteCommandHelp(out, *command);
            return 0;
        }
        const support::TProgramServices services(QStringLiteral("quillmark-cli"));
        // The program's font cache: what it loaded, with the files.
        const catalogue::TGlobalFontManagerScope fontManager;
        return command->Run(arguments);
    }
    err << "Unknown command: " << name << '\n';
    WriteUsage(err, commands);
    return cli::kUsageError;
}
