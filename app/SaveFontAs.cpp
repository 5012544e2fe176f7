/*
 * Decides whether a font face can be saved, prepares the save dialog's filter, default suffix and
 * proposed name, and writes the copy. A face whose font file is on disk is copied, with its second
 * file copied alongside under the chosen name. Without a file, only engine-savable kinds are
 * written, from the data the font engine returns for a display font. Each result carries the
 * targets actually used and a file result with an errno code on failure.
 */
#include "app/SaveFontAs.h"

#include "app/CommandRules.h"
#include "catalogue/FontItem.h"
#include "platform/FileOperations.h"
#include "platform/OutputFile.h"

#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace app {

namespace {

// The whole-font request is made on the display font at this size.
constexpr int kEngineDataPointSize = 12;

// One row per font kind: the dialog's filter text, its pattern and the default suffix.
struct TKindFilter {
    std::uint8_t Kind;
    const char* Description;
    const char* Pattern;
    const char* Suffix;
};

// Two kinds share .fon and two share .ttf; each kind number appears in one row only, so at most
// one row matches a face.
constexpr TKindFilter kKindFilters[] = {
    {1, "Raster Font (*.fon)", "*.fon", "fon"},
    {2, "Vector Font (*.fon)", "*.fon", "fon"},
    {3, "PostScript Type 1 Font (both pfm and pfb)", "*.pfm", "pfm"},
    {4, "TrueType Font Collection (*.ttc)", "*.ttc", "ttc"},
    {5, "TrueType Font (*.ttf)", "*.ttf", "ttf"},
    {6, "OpenType Font (*.ttf)", "*.ttf", "ttf"},
    {7, "OpenType Font (*.otf)", "*.otf", "otf"},
};

bool FileExists(const QString& path)
{
    // An empty path is never a file; folders and other entries do not count either.
    return !path.isEmpty() && platform::EntryKindOf(path) == platform::TEntryKind::File;
}

// The file dialog takes the pattern from the last parentheses of a filter.
QString DialogFilter(const QString& description, const QString& pattern)
{
    // "Font (*.*)" already ends with "(*.*)" and stays as it is; a description without the pattern
    // gets " (pattern)" appended.
    const QString inParentheses = QLatin1Char('(') + pattern + QLatin1Char(')');
    return description.endsWith(inParentheses) ? description : description + QLatin1Char(' ') + inParentheses;
}

// The path without the extension of its file name.
QString WithoutExtension(const QString& path)
{
    // A dot counts only after the last slash: "/a.b/c" stays whole, "/x/f.pfm" becomes "/x/f". A
    // missing dot gives -1, which is never after the slash, so the path is returned unchanged.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.left(dot) : path;
}

QString ExtensionOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // The extension includes its dot, e.g. ".pfb", or is empty when there is none.
    return dot > slash ? path.mid(dot) : QString();
}

} // namespace

bool FontSavable(const catalogue::TFontItem& face)
{
    // A face is savable when its kind can be written from engine data or its font file is on disk.
    return IsEngineSavableKind(face.FontKind()) || FileExists(face.FontFile());
}

QString UnknownSourceMessage(const catalogue::TFontItem& face)
{
    return QStringLiteral("Can't save font %1 because the source is unknown. Only TrueType and OpenType fonts with "
                          "can be saved without knowing the source.")
        .arg(face.DisplayName());
}

QString FileNameOfDisplayName(const QString& displayName)
{
    QString name = displayName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QChar(0), QLatin1Char('_'));
    // A leading dot would hide the file; "." and ".." are no names at all.
    if (name.startsWith(QLatin1Char('.')))
        name.replace(0, 1, QLatin1Char('_'));
    return name;
}

TSaveFontAsDialogSetup SaveFontAsDialogSetup(const catalogue::TFontItem& face)
{
    TSaveFontAsDialogSetup setup;
    // A face whose kind matches no row keeps this catch-all filter, no default suffix and its
    // source file name.
    setup.Filter = DialogFilter(QStringLiteral("Font (*.*)"), QStringLiteral("*.*"));
    const QString fileName = QFileInfo(face.FontFile()).fileName();
    setup.ProposedName = fileName;
    for (const TKindFilter& filter : kKindFilters) {
        if (filter.Kind != face.FontKind())
            continue;
        setup.Filter = DialogFilter(QString::fromLatin1(filter.Description), QString::fromLatin1(filter.Pattern));
        setup.DefaultSuffix = QString::fromLatin1(filter.Suffix);
        // The name is built from the display name only for engine-savable kinds without a file on
        // disk, e.g. display name "A/B" of a .ttf kind proposes "A_B.ttf".
        if (IsEngineSavableKind(filter.Kind) && !FileExists(face.FontFile()))
            setup.ProposedName = FileNameOfDisplayName(face.DisplayName()) + QLatin1Char('.') + setup.DefaultSuffix;
    }
    return setup;
}

QString SecondFileTarget(const QString& chosenPath, const QString& secondFile)
{
    // Chosen "/out/Font.pfm" with second file "/src/a.pfb" gives "/out/Font.pfb".
    return WithoutExtension(chosenPath) + ExtensionOf(secondFile);
}

TSaveFontAsResult SaveFontToFile(catalogue::TFontItem& face, const QString& path)
{
    TSaveFontAsResult saved;
    saved.FontTarget = path;
    if (FileExists(face.FontFile())) {
        const QString second = face.SecondFile();
        const bool withSecond = FileExists(second);
        if (withSecond) {
            saved.SecondTarget = SecondFileTarget(path, second);
            // A name chosen with the second file's extension would make the two copies one
            // file: the font file keeps its own extension then.
            if (saved.SecondTarget == saved.FontTarget)
                saved.FontTarget = WithoutExtension(path) + ExtensionOf(face.FontFile());
            // The targets are still equal when both source files share an extension; nothing is
            // written and EEXIST is reported.
            if (saved.SecondTarget == saved.FontTarget) {
                saved.Result = platform::TFileResult::Failure(EEXIST, saved.FontTarget);
                return saved;
            }
        }
        saved.Result = platform::CopyOutputFile(face.FontFile(), saved.FontTarget, platform::TOutputMode::Replace);
        // The second file is copied only after the font file succeeds, and its result then
        // replaces the first.
        if (saved.Result.Ok() && withSecond)
            saved.Result = platform::CopyOutputFile(second, saved.SecondTarget, platform::TOutputMode::Replace);
        return saved;
    }
    if (!IsEngineSavableKind(face.FontKind())) {
        saved.Result = platform::TFileResult::FailureWithText(ENOENT, UnknownSourceMessage(face));
        return saved;
    }
    std::optional<QByteArray> data;
    // Both a missing display font and empty engine data end in the ENODATA failure below.
    if (const auto font = face.CreateDisplayFont(kEngineDataPointSize))
        data = font->FontData({});
    if (!data || data->isEmpty()) {
        saved.Result = platform::TFileResult::FailureWithText(
            ENODATA, QStringLiteral("The font engine holds no data for %1.").arg(face.DisplayName()));
        return saved;
    }
    // Engine data is written to the chosen path as it is; FontTarget stays that path and no second
    // target is set.
    saved.Result = platform::WriteOutputFile(path, *data, platform::TOutputMode::Replace);
    return saved;
}

} // namespace app
