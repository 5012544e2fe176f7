/*
 * Parses the search options and reads every face of the font file. It runs the name search only on
 * the face at the requested index and prints the code found, or -1 when nothing matches. An
 * unreadable file or a missing face index gives one JSON error line and status 1.
 */
#include "FindCharCommand.h"

#include "CodePointArgument.h"
#include "FaceCharacters.h"
#include "JsonLine.h"

#include "characters/CharacterDatabase.h"
#include "characters/CharacterSearch.h"

#include <QTextStream>

namespace cli {

namespace {

// Index 0 is the first face. An unset From means the search starts at the restart value for its
// direction.
struct TFindOptions {
    QString Font;
    int Index = 0;
    std::optional<std::int32_t> From;
    bool Up = false;
    QString Text;
};

bool ParseOptions(const QStringList& arguments, TFindOptions& options)
{
    bool haveText = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // An option whose value is missing falls through to the "--" check below and rejects the
        // line; for example "--font" given last.
        if (argument == QLatin1String("--font") && hasValue) {
            options.Font = arguments[++i];
        } else if (argument == QLatin1String("--index") && hasValue) {
            bool ok = false;
            options.Index = arguments[++i].toInt(&ok);
            if (!ok || options.Index < 0)
                return false;
        } else if (argument == QLatin1String("--from") && hasValue) {
            // -1 is accepted here, since CodePointArgument allows it, and is passed on as the
            // start.
            options.From = CodePointArgument(arguments[++i]);
            if (!options.From)
                return false;
        } else if (argument == QLatin1String("--up")) {
            options.Up = true;
        } else if (argument.startsWith(QLatin1String("--")) || haveText) {
            return false;
        } else {
            options.Text = argument;
            haveText = true;
        }
    }
    return haveText && !options.Font.isEmpty();
}

} // namespace

int TFindCharCommand::Run(const QStringList& arguments)
{
    TFindOptions options;
    if (!ParseOptions(arguments, options)) {
        QTextStream(stderr) << "Usage: quillmark-cli " << Name() << ' ' << Usage() << '\n';
        return kUsageError;
    }
    const std::int32_t from =
        options.From.value_or(options.Up ? characters::kSearchRestartUp : characters::kSearchRestartDown);
    bool faceFound = false;
    QString error;
    const bool read = ForEachFaceCharacters(
        options.Font,
        [&](const TFaceCharacters& face) {
            // Every face is still read and its mappings loaded; only the chosen face is searched.
            if (face.FaceIndex != options.Index)
                return;
            faceFound = true;
            const characters::TCharacterSearchResult result = characters::FindCharacter(
                characters::CharacterDatabase().Names(), face.Mappings, options.Text, from, options.Up);
            WriteJsonLine(TJsonLine().Number("code", result.Found ? result.Code : -1));
        },
        error);
    // The error is the reader's text, or a missing index; for example "--index 3" on a one-face
    // file gives "The file has no face 3.".
    if (!read || !faceFound) {
        WriteJsonLine(TJsonLine().String("file", options.Font).String(
            "error", read ? QStringLiteral("The file has no face %1.").arg(options.Index) : error));
        return 1;
    }
    return 0;
}

} // namespace cli
