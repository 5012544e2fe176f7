/*
 * Reads each face of each named font file, or of the font files found in named folders, and writes
 * one JSON line per face with its cmap kind, character count and available Unicode blocks. Each
 * block carries the caption the character grid would show for it. A path that cannot be read gives
 * an error line in place of face lines and turns the exit status to 1, but the remaining paths are
 * still read.
 */
#include "CharsCommand.h"

#include "FaceCharacters.h"
#include "FontFileFinder.h"
#include "JsonLine.h"

#include <QFileInfo>
#include <QTextStream>

namespace cli {

namespace {

// Columns of the grid that the captions are computed for: a block's caption does not
// depend on them.
constexpr std::int32_t kCaptionColumns = 16;

// BlockCaption needs the grid row where a block begins, so the loop carries a running row total
// that starts at 0 for the first block.
TJsonLine FaceLine(const QString& file, const TFaceCharacters& face)
{
    const characters::TFontCharacterMappings& mappings = face.Mappings;
    std::vector<TJsonLine> blocks;
    std::int32_t row = 0;
    for (int i = 0; i < mappings.AvailableBlockCount(); ++i) {
        const characters::TAvailableUnicodeBlock& block = mappings.AvailableBlock(i);
        blocks.push_back(TJsonLine()
                             .String("Name", block.Block->Name)
                             .Number("StartCode", block.Block->StartCode)
                             .Number("EndCode", block.Block->EndCode)
                             .Number("CharacterCount", block.Block->CharacterCount)
                             .Number("FirstCode", block.FirstCode)
                             .Number("Count", block.Count)
                             .String("Caption", mappings.BlockCaption(kCaptionColumns, row)));
        // RowsOf gives how many rows of kCaptionColumns this block fills, so the next block's
        // caption is asked for at the row after it.
        row += characters::TFontCharacterMappings::RowsOf(block, kCaptionColumns);
    }
    TJsonLine line;
    line.String("file", file)
        .String("FullName", QString::fromStdU16String(face.Record.FaceFullName()))
        .Number("FontKind", face.FontKind)
        .Number("CmapKind", mappings.CmapKind())
        .Boolean("StandardCharacterSet", mappings.StandardCharacterSet())
        .Number("CharacterCount", mappings.GridSize(kCaptionColumns).Characters)
        .Objects("Blocks", blocks);
    return line;
}

} // namespace

int TCharsCommand::Run(const QStringList& arguments)
{
    bool recursive = false;
    bool endOfOptions = false;
    QStringList paths;
    for (const QString& argument : arguments) {
        // After "--" every argument is a path, even one starting with "--", so a file named "--x"
        // can be given as "-- --x".
        if (!endOfOptions && argument == QLatin1String("--"))
            endOfOptions = true;
        else if (!endOfOptions && argument == QLatin1String("--recursive"))
            recursive = true;
        else if (!endOfOptions && argument.startsWith(QLatin1String("--"))) {
            QTextStream(stderr) << "Unknown option: " << argument << '\n';
            return kUsageError;
        } else
            paths << argument;
    }
    if (paths.isEmpty()) {
        QTextStream(stderr) << "Usage: quillmark-cli " << Name() << ' ' << Usage() << '\n';
        return kUsageError;
    }
    bool allRead = true;
    // Face lines are written as each face is visited; when reading fails, one error line names the
    // file and the run is marked incomplete.
    const auto readFile = [&](const QString& file) {
        QString error;
        if (!ForEachFaceCharacters(file, [&](const TFaceCharacters& face) { WriteJsonLine(FaceLine(file, face)); }, error)) {
            WriteJsonLine(TJsonLine().String("file", file).String("error", error));
            allRead = false;
        }
    };
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            for (const QString& file : FindFontFiles(path, recursive))
                readFile(file);
        } else if (info.isFile()) {
            readFile(path);
        } else {
            WriteJsonLine(TJsonLine().String("file", path).String("error", QStringLiteral("Font file not found: ") + path));
            allRead = false;
        }
    }
    // Usage errors have already returned kUsageError (2), so 1 here means at least one path failed
    // to read.
    return allRead ? 0 : 1;
}

} // namespace cli
