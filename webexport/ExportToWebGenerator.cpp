/*
 * Carries out one web export run. It checks the folders and templates, copies the template's
 * static files, sorts the face copies and counts them per letter group. It then writes index.html
 * and letter pages of at most PageMaxNoFonts entries per group, drawing each face's GIF preview on
 * the way. Run drives these steps in that order and turns a thrown TFailure or std::exception into
 * a Failed result, while Prepare may refuse the run before anything is written. FCounts,
 * FImageNames and the three templates are filled during the run and read by the page builders.
 */
#include "ExportToWebGenerator.h"

#include "GifPreviewWriter.h"
#include "PreviewImage.h"
#include "TemplateText.h"

#include "catalogue/FontItem.h"
#include "catalogue/FontItemTexts.h"
#include "platform/FileOperations.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <cerrno>
#include <utility>

namespace webexport {

namespace {

// Shortest gap between two non-final progress reports.
constexpr qint64 kProgressIntervalMs = 750;
const char* const kMainTemplate = "mainpage.htf";
const char* const kPageTemplate = "fontpage.htf";
const char* const kItemTemplate = "fontitem.htf";
// Copied from the template to the output folder unchanged; the images are the type icons
// TypeIconOf points to.
const char* const kCopiedFiles[] = {
    "screen.css", "print.css", "favicon.ico",
    "images/fterror.gif", "images/ftotps.gif", "images/ftottt.gif", "images/ftps.gif",
    "images/ftraster.gif", "images/fttt.gif", "images/ftttc.gif", "images/ftvector.gif",
};

QString WithSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A kind outside 1..7 gets the error icon.
QString TypeIconOf(std::uint8_t kind)
{
    switch (kind) {
    case 1: return QStringLiteral("images/ftraster.gif");
    case 2: return QStringLiteral("images/ftvector.gif");
    case 3: return QStringLiteral("images/ftps.gif");
    case 4: return QStringLiteral("images/ftttc.gif");
    case 5: return QStringLiteral("images/fttt.gif");
    case 6: return QStringLiteral("images/ftottt.gif");
    case 7: return QStringLiteral("images/ftotps.gif");
    default: return QStringLiteral("images/fterror.gif");
    }
}

// Compares canonical paths when both come back non-empty, so two spellings of one folder with the
// same canonical path match. Otherwise it falls back to absolute paths, each with a trailing slash
// so "out" and "out/" agree.
bool SameFolder(const QString& a, const QString& b)
{
    const QString canonicalA = platform::CanonicalPath(a);
    const QString canonicalB = platform::CanonicalPath(b);
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return WithSlash(platform::AbsolutePath(a)) == WithSlash(platform::AbsolutePath(b));
}

QString Text(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

qint64 NowMs()
{
    // The clock starts on the first call and is shared by every generator; only differences
    // between readings are used.
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

} // namespace

TExportToWebGenerator::TExportToWebGenerator(TWebExportParameters parameters, TExportFaces faces)
    : FParameters(std::move(parameters))
    , FFaces(std::move(faces))
{
}

// The text and percentage are stored even when the call is dropped, so Run's final report can
// repeat them. A call passes when it is final, when none passed before (FLastProgress -1), or when
// 750 ms went by. With reports at 0, 400 and 800 ms, the one at 400 is dropped and the one at 800
// passes. Without OnProgress nothing is sent.
void TExportToWebGenerator::ReportProgress(const QString& text, int percentage, bool final)
{
    FLastProgressText = text;
    FLastPercentage = percentage;
    const qint64 now = NowMs();
    if (!OnProgress || (!final && FLastProgress >= 0 && now - FLastProgress < kProgressIntervalMs))
        return;
    FLastProgress = now;
    OnProgress(text, percentage);
}

// Returns false with a Refused result, before anything is written, for a shared folder or a
// missing template. It throws TFailure when the output folders can't be made. The slashes are
// added first, so SameFolder and every later path join see them.
bool TExportToWebGenerator::Prepare(TWebExportResult& result)
{
    FTemplateFolder = WithSlash(FParameters.TemplateFolder);
    FOutputFolder = WithSlash(FParameters.OutputFolder);
    if (SameFolder(FTemplateFolder, FOutputFolder)) {
        result.Outcome = TWebExportOutcome::Refused;
        result.Message = QStringLiteral("Template folder and Output folder point to the same folder %1.").arg(FTemplateFolder);
        return false;
    }
    for (const char* name : {kMainTemplate, kPageTemplate, kItemTemplate}) {
        const QString path = FTemplateFolder + QLatin1String(name);
        if (platform::EntryKindOf(path) != platform::TEntryKind::File) {
            result.Outcome = TWebExportOutcome::Refused;
            result.Message = QStringLiteral("Template %1 not found").arg(path);
            return false;
        }
    }
    // The folder the previews go into is made before any file is written.
    if (const platform::TFileResult made = platform::MakeFolders(FOutputFolder + QStringLiteral("images/fonts"));
        !made.Ok())
        throw TFailure{QStringLiteral("The output folder could not be created: ") + made.Cause};
    return true;
}

// Copies each listed file the template has, replacing existing files only when OverwriteFiles is
// set. A copy failing with EEXIST is neither counted nor warned about; any other failure becomes a
// warning and the run goes on.
void TExportToWebGenerator::CopyTemplateFiles(TWebExportResult& result)
{
    const platform::TOutputMode mode =
        FParameters.OverwriteFiles ? platform::TOutputMode::Replace : platform::TOutputMode::KeepExisting;
    for (const char* name : kCopiedFiles) {
        const QString source = FTemplateFolder + QLatin1String(name);
        // A template may do without them.
        if (platform::EntryKindOf(source) != platform::TEntryKind::File)
            continue;
        const QString target = FOutputFolder + QLatin1String(name);
        const platform::TFileResult copied = platform::CopyOutputFile(source, target, mode);
        if (copied.Ok())
            ++result.Files;
        else if (copied.Error != EEXIST)
            result.Warnings << QStringLiteral("Not copied: ") + copied.Cause;
    }
}

// Counts a written file both in Files and in counter (Pages for the HTML pages). An existing file
// kept because OverwriteFiles is off is skipped without counting. Any other failure ends the run
// through TFailure.
void TExportToWebGenerator::WriteFile(const QString& relative, const QByteArray& bytes, TWebExportResult& result,
                                      int& counter)
{
    const QString path = FOutputFolder + relative;
    const platform::TFileResult written = platform::WriteOutputFile(
        path, bytes, FParameters.OverwriteFiles ? platform::TOutputMode::Replace : platform::TOutputMode::KeepExisting);
    if (written.Error == EEXIST && !FParameters.OverwriteFiles)
        return;
    if (!written.Ok())
        throw TFailure{QStringLiteral("The file could not be written: ") + written.Cause};
    ++result.Files;
    ++counter;
}

// current -1 makes no letter hot in the navigation; the date is the local time of writing.
QString TExportToWebGenerator::MainPage() const
{
    QString page = FMainTemplate;
    ReplacePlaceholder(page, QStringLiteral("{TITLE}"), QStringLiteral("Fonts"));
    ReplacePlaceholder(page, QStringLiteral("{FONT_COUNT}"), QString::number(FFaces.size()));
    ReplacePlaceholder(page, QStringLiteral("{NAV_ALPHABET}"), LetterNavigation(FCounts, -1));
    ReplacePlaceholder(page, QStringLiteral("{GEN_DATE_TIME}"),
                       QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")));
    return page;
}

// fontList is HTML already and goes in unescaped. NUL characters become spaces after all
// replacements, so none reaches the written page.
QString TExportToWebGenerator::LetterPage(int group, int page, int pageCount, const QString& fontList) const
{
    QString text = FPageTemplate;
    ReplacePlaceholder(text, QStringLiteral("{TITLE}"), GroupTitle(group));
    ReplacePlaceholder(text, QStringLiteral("{FONT_LIST}"), fontList);
    ReplacePlaceholder(text, QStringLiteral("{FONT_COUNT}"), QString::number(FFaces.size()));
    ReplacePlaceholder(text, QStringLiteral("{CUR_SUB_COL}"), HtmlEscape(GroupLabel(group)));
    ReplacePlaceholder(text, QStringLiteral("{NAV_ALPHABET}"), LetterNavigation(FCounts, group));
    ReplacePlaceholder(text, QStringLiteral("{NAV_SUB_PAGES}"), PageNavigation(group, page, pageCount));
    text.replace(QChar(0), QLatin1Char(' '));
    return text;
}

// Builds one face's entry from the item template: first the catalogue's font placeholders, with
// HtmlEscape as the escaper, then the export's own. The image name taken here is one no earlier
// face got, and the preview is written under that same name.
QString TExportToWebGenerator::FontEntry(catalogue::TFontItem& face, TWebExportResult& result)
{
    const fontfile::TAdditionalFontNameInfo& names = face.NameInfo();
    const QString imageName = FImageNames.Take(face.DisplayName());
    QString entry = catalogue::ExpandFontPlaceholders(FItemTemplate, face, &HtmlEscape);
    const QString copyright = Text(names.Copyright);
    const QString trademark = Text(names.Trademark);
    // Texts from the font file are escaped here. The icon path comes from fixed strings, the image
    // name holds only BaseName's characters, digits and underscores, and PersonLink escapes its
    // own parts.
    const std::pair<const char*, QString> replacements[] = {
        {"{FONT_TYPE_REL}", TypeIconOf(face.FontKind())},
        {"{FONT_TYPE_DESCR}", HtmlEscape(face.TypeText())},
        {"{WEB_EXPORT_FONT_ID}", imageName},
        {"{FONT_COPYRIGHT_100}", HtmlEscape(CutText(copyright, 100))},
        {"{FONT_COPYRIGHT_150}", HtmlEscape(CutText(copyright, 150))},
        {"{FONT_COPYRIGHT}", HtmlEscape(copyright)},
        {"{FONT_TRADEMARK_100}", HtmlEscape(CutText(trademark, 100))},
        {"{FONT_TRADEMARK_150}", HtmlEscape(CutText(trademark, 150))},
        {"{FONT_TRADEMARK}", HtmlEscape(trademark)},
        {"{FONT_VENDOR}", PersonLink(Text(names.Manufacturer), Text(names.VendorURL))},
        {"{FONT_DESIGNER}", PersonLink(Text(names.Designer), Text(names.DesignerURL))},
        {"{FONT_PREVIEW_REL}", QStringLiteral("images/fonts/") + imageName + QStringLiteral(".gif")},
        {"{FONT_PREVIEW_WIDTH}", QString::number(FParameters.ImageWidth)},
        {"{FONT_PREVIEW_HEIGHT}", QString::number(FParameters.ImageHeight)},
    };
    for (const auto& [placeholder, value] : replacements)
        ReplacePlaceholder(entry, QLatin1String(placeholder), value);
    // Drawn after the entry is built, so a missing preview only adds a warning while the entry
    // still points at its file name.
    MakePreviewImage(face, imageName, result);
    return entry;
}

// Keeps an existing preview when OverwriteFiles is off. Otherwise it draws and encodes up to
// twice; a failed encoding or write goes on to the second try. After two failures a warning with
// the last error is added instead of ending the run. A face not drawn in its own font still gets
// an image, plus a warning.
void TExportToWebGenerator::MakePreviewImage(catalogue::TFontItem& face, const QString& name, TWebExportResult& result)
{
    const QString relative = QStringLiteral("images/fonts/") + name + QStringLiteral(".gif");
    if (!FParameters.OverwriteFiles && platform::PathEntryExists(FOutputFolder + relative))
        return;
    QString error;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const TPreviewImage preview = RenderPreviewImage(face, FParameters);
        TGifOptions options;
        options.Background = FParameters.ImageBackground;
        options.Transparent = FParameters.ImageTransparent;
        options.Comment = face.DisplayName();
        const std::optional<QByteArray> gif = EncodeGif(preview.Image, options, error);
        if (!gif)
            continue;
        const platform::TFileResult written =
            platform::WriteOutputFile(FOutputFolder + relative, *gif, platform::TOutputMode::Replace);
        if (!written.Ok()) {
            error = written.Cause;
            continue;
        }
        ++result.Files;
        ++result.Images;
        if (!preview.DrawnInFace) {
            // Falls back to the system file when the face has no font file of its own.
            const QString file = face.FontFile().isEmpty() ? face.SystemFile() : face.FontFile();
            result.Warnings << QStringLiteral("%1 could not be drawn (%2); its preview shows the name only.")
                                   .arg(face.DisplayName(), file.isEmpty() ? QStringLiteral("no font file") : file);
        }
        return;
    }
    result.Warnings << QStringLiteral("No preview image for %1: %2").arg(face.DisplayName(), error);
}

TWebExportResult TExportToWebGenerator::Run()
{
    TWebExportResult result;
    result.Fonts = static_cast<int>(FFaces.size());
    try {
        if (!Prepare(result))
            return result;
        CopyTemplateFiles(result);
        SortForWebExport(FFaces);
        // FCounts must be complete before any page is written: the navigation and page count of
        // every page read it.
        for (const auto& face : FFaces)
            ++FCounts[static_cast<std::size_t>(LetterGroupOf(face->DisplayName()))];
        QString error;
        const auto main = ReadTemplateFile(FTemplateFolder + QLatin1String(kMainTemplate), error);
        const auto page = main ? ReadTemplateFile(FTemplateFolder + QLatin1String(kPageTemplate), error) : std::nullopt;
        const auto item = page ? ReadTemplateFile(FTemplateFolder + QLatin1String(kItemTemplate), error) : std::nullopt;
        if (!item)
            throw TFailure{QStringLiteral("The template could not be read: ") + error};
        FMainTemplate = *main;
        FPageTemplate = *page;
        FItemTemplate = *item;

        if (Stopping()) {
            result.Outcome = TWebExportOutcome::Stopped;
            return result;
        }
        result.MainPage = FOutputFolder + QStringLiteral("index.html");
        WriteFile(QStringLiteral("index.html"), PageBytes(MainPage()), result, result.Pages);

        const int total = static_cast<int>(FFaces.size());
        const int perPage = FParameters.PageMaxNoFonts;
        int previousGroup = -1;
        int pageNumber = 0;
        std::size_t next = 0;
        // Each pass writes one page. Page numbering restarts at 1 when the group changes and
        // otherwise goes on. The inner loop ends at perPage faces or at the first face of another
        // group, so a page never mixes groups. With perPage 20 and 45 faces in group A, fonts-a-1,
        // -2 and -3 hold 20, 20 and 5, and PageCountOf gives 3 for each.
        while (next < FFaces.size()) {
            if (Stopping()) {
                result.Outcome = TWebExportOutcome::Stopped;
                break;
            }
            const int group = LetterGroupOf(FFaces[next]->DisplayName());
            pageNumber = group == previousGroup ? pageNumber + 1 : 1;
            previousGroup = group;
            QString fontList;
            for (int onPage = 0; next < FFaces.size() && (perPage <= 0 || onPage < perPage); ++onPage, ++next) {
                if (LetterGroupOf(FFaces[next]->DisplayName()) != group)
                    break;
                fontList += FontEntry(*FFaces[next], result);
            }
            const int pageCount = PageCountOf(FCounts[static_cast<std::size_t>(group)], perPage);
            WriteFile(LetterPageFileName(group, pageNumber), PageBytes(LetterPage(group, pageNumber, pageCount, fontList)),
                      result, result.Pages);
            // next is the number of faces listed so far, e.g. 50 of 200 gives 25.
            ReportProgress(QStringLiteral("Exporting pages"), total == 0 ? 100 : static_cast<int>(next * 100 / total),
                           false);
        }
    } catch (const TFailure& failure) {
        result.Outcome = TWebExportOutcome::Failed;
        result.Message = failure.Message;
    } catch (const std::exception& error) {
        result.Outcome = TWebExportOutcome::Failed;
        result.Message = QString::fromUtf8(error.what());
    }
    // Repeats the last stored report as final, past the throttle, so the caller sees the end
    // state; a run that never reported sends nothing.
    if (!FLastProgressText.isEmpty())
        ReportProgress(FLastProgressText, FLastPercentage, true);
    // The main page is offered only for a completed run with at least one face.
    result.OpenMainPage = result.Outcome == TWebExportOutcome::Done && FParameters.OpenMainPage && !FFaces.empty();
    return result;
}

} // namespace webexport
