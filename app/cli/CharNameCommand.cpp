/*
 * Parses every argument as a code point before printing anything, so one bad argument stops the
 * command with the usage status and no JSON output. It then writes one JSON line per code with its
 * name and status-bar form, both taken from the shared character database.
 */
#include "CharNameCommand.h"

#include "CodePointArgument.h"
#include "JsonLine.h"

#include "characters/CharacterDatabase.h"
#include "characters/CharacterStatusText.h"

#include <QTextStream>

namespace cli {

int TCharNameCommand::Run(const QStringList& arguments)
{
    std::vector<std::int32_t> codes;
    for (const QString& argument : arguments) {
        const std::optional<std::int32_t> code = CodePointArgument(argument);
        // CodePointArgument lets -1 through, so the sign check here is what rejects it; for
        // example "-1" parses but still ends the command with kUsageError.
        if (!code || *code < 0) {
            QTextStream(stderr) << "Not a code point: " << argument << '\n';
            return kUsageError;
        }
        codes.push_back(*code);
    }
    if (codes.empty()) {
        QTextStream(stderr) << "Usage: quillmark-cli " << Name() << ' ' << Usage() << '\n';
        return kUsageError;
    }
    const characters::TUnicodeNames& names = characters::CharacterDatabase().Names();
    for (const std::int32_t code : codes)
        WriteJsonLine(TJsonLine()
                          .Number("code", code)
                          .String("name", names.NameOf(code))
                          .String("statusName", characters::CharacterStatusName(names, code, false)));
    return 0;
}

} // namespace cli
