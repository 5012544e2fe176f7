/*
 * Lists the font files in a folder, optionally descending into subfolders, and sorts them. A file
 * is listed by its extension. A Type 1 outline is listed only when it has no metrics file beside
 * it and its contents pass the outline check.
 */
#include "FontFileFinder.h"

#include "platform/FileOperations.h"
#include "platform/PathBytes.h"

#include "fontfile/FontFileFaces.h"
#include "fontfile/Type1FontLight.h"

#include <algorithm>

namespace cli {

namespace {

// Deeper trees than this are not font folders.
constexpr int kMaxDepth = 64;

// Takes the text after the last dot only when that dot lies past the first character of the last
// path part. So "a/b.ttf" gives "ttf", while ".ttf" and "a.b/c" both give an empty suffix.
QString SuffixOf(const QString& fileName)
{
    const int slash = fileName.lastIndexOf(QLatin1Char('/'));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > slash + 1 ? fileName.mid(dot + 1) : QString();
}

// Names are read byte for byte, so a file whose name is not UTF-8 is listed as itself.
void Walk(const QString& folder, bool recursive, int depth, QStringList& files)
{
    for (const platform::TFolderEntry& entry : platform::ReadFolder(folder)) {
        if (entry.Kind == platform::TEntryKind::Folder) {
            // Linked folders are not followed and the depth is capped, so a link loop or a very
            // deep tree cannot recurse without end.
            if (recursive && !entry.IsLink && depth < kMaxDepth)
                Walk(entry.Path, recursive, depth + 1, files);
        } else if (entry.Kind == platform::TEntryKind::File && IsListedFontFile(entry.Path)) {
            files << entry.Path;
        }
    }
}

} // namespace

bool IsListedFontFile(const QString& fileName)
{
    static const QStringList extensions = {"ttf", "otf", "ttc", "fon", "fnt", "pfm", "afm"};
    const QString suffix = SuffixOf(fileName);
    if (std::any_of(extensions.begin(), extensions.end(),
                    [&](const QString& e) { return suffix.compare(e, Qt::CaseInsensitive) == 0; }))
        return true;
    const std::string name = platform::EncodePath(fileName).toStdString();
    // The metrics file is looked for only for outline names, and the file's contents are checked
    // only when none is found. An outline with metrics is left out, because its metrics file is
    // listed by extension.
    return fontfile::IsType1OutlineFileName(name) && fontfile::FindType1MetricsFile(name).empty()
           && fontfile::TType1FontLight::IsValidOutline(name);
}

QStringList FindFontFiles(const QString& folder, bool recursive)
{
    QStringList files;
    // A trailing slash is dropped except from "/" itself, so the root folder stays a valid path.
    Walk(folder.endsWith(QLatin1Char('/')) && folder.size() > 1 ? folder.chopped(1) : folder, recursive, 0, files);
    // Code-unit order: stable whatever the user's locale.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace cli
