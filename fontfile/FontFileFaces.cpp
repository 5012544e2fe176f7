/*
 * Reads the faces of a font file into a TFontReadResult, trying its format readers in an order set
 * by the request's kind hint and file name. SFNT fonts, collections and bitmap font files share
 * one opened stream. Type 1 fonts are read from a metrics file paired with its outline file, or
 * from an outline file alone. A reader that raises still yields its item, marked Unreadable, and
 * the first failure text is kept. When no reader yields a face, a placeholder item typed by the
 * file's extension is added. The request is changed in place when an outline file is found for it.
 */
#include "FontFileFaces.h"

#include "BufferedFontStream.h"
#include "DisposedFileStream.h"
#include "Environment.h"
#include "FNTLight.h"
#include "FileNames.h"
#include "OpenTypeLight.h"
#include "TrueTypeCollection.h"
#include "Type1FontLight.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace fontfile {

namespace {

void LogFileNotFound(const std::string& fileName)
{
    LogError(u"Font file not found: " + FileNameToWide(fileName));
}

// Keeps only the first failure: later ones leave FailureText as it is.
void NoteFailure(TFontReadResult& result, const std::exception& error)
{
    if (result.FailureText.empty())
        result.FailureText = error.what();
}

void ReadOpenType(std::unique_ptr<TFileFontStream> file, TFontStream& stream, TFontReadResult& result)
{
    TOpenTypeLight reader;
    {
        // The file is handed to this object inside the inner block, so its lifetime ends right
        // after the load, before the item is added.
        const TDisposedFileStream disposed(std::move(file));
        try {
            reader.LoadFromStream(stream);
        } catch (const std::exception& error) {
            // A failed load still adds its item, marked Unreadable, so ReadFontFileFaces does not
            // go on to the Type 1 reader.
            reader.Item().SetFontKind(FontKind::Unreadable);
            NoteFailure(result, error);
        }
    }
    result.Items.Add(reader.Item());
}

void ReadBitmapFont(TFontStream& stream, TFontReadResult& result)
{
    TFNTLight reader;
    try {
        // A false answer or an exception means the stream is no bitmap font file; nothing is
        // added, so ReadFontFileFaces may still try Type 1 or add a placeholder.
        if (!reader.LoadFromStream(stream))
            return;
    } catch (const std::exception&) {
        return;  // not a bitmap font file
    }
    try {
        reader.Items().RemoveDuplicateFaces();
    } catch (const std::exception& error) {
        // If duplicates cannot be removed, all faces read are kept, each marked Unreadable.
        for (std::size_t i = 0; i < reader.Items().Count(); ++i)
            reader.Items()[i].SetFontKind(FontKind::Unreadable);
        NoteFailure(result, error);
    }
    result.Items.AppendAll(std::move(reader.Items()));
}

// One open of the file serves every check and the load.
void ReadSfntOrBitmap(const TFontReadRequest& request, TFontReadResult& result)
{
    const std::string& fileName = request.FirstFile;
    std::unique_ptr<TFileFontStream> file = TFileFontStream::OpenRegularFile(fileName);
    if (!file) {
        // Only a file that is missing (or no regular file) is logged; no check can pass on
        // one that cannot be opened.
        if (!IsExistingFile(fileName))
            LogFileNotFound(fileName);
        return;
    }
    // One buffered view over the opened file serves every check below and the chosen load; the
    // checks run OpenType first, then collection, and the first that passes picks the reader, with
    // the bitmap reader taking whatever is left.
    TBufferedFontStream stream(*file, TBufferedFontStream::kLightReadWindowSize);
    if (TOpenTypeLight::IsValidStream(stream, fileName)) {
        ReadOpenType(std::move(file), stream, result);
    } else if (TTrueTypeCollection::IsValidStream(stream)) {
        TTrueTypeCollection collection;
        // This load has no try around it: its exceptions leave ReadFontFileFaces, as the header
        // states.
        collection.LoadFromStream(stream);
        result.Items.AppendAll(std::move(collection.Items()));
    } else {
        ReadBitmapFont(stream, result);
    }
}

// Files that the Type 1 branch reads before any other.
bool IsType1FileName(const std::string& fileName)
{
    return HasExtension(fileName, ".PFM") || HasExtension(fileName, ".AFM") || IsType1OutlineFileName(fileName);
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // False when either path is missing or the two cannot be compared, since the error code is set
    // then.
    return std::filesystem::equivalent(a, b, error) && !error;
}

// The outline file of a metrics file: for a printer font metrics file the .PFB beside it,
// then in the parent folder of its folder; for an Adobe font metrics file the .PFB, .PFA or
// .T1 beside it. With checkPair the candidate must also pass the pair check, else it need
// only exist.
std::string FindOutlineFile(const std::string& metricsFile, bool checkPair)
{
    // Example: "/fonts/pfm/Foo.pfm" gives folder "/fonts/pfm", stem "Foo" and parent folder
    // "/fonts", so a Foo.pfb in "/fonts/pfm" is tried before one in "/fonts".
    const std::string folder = FolderOf(metricsFile);
    const std::string stem = NameOf(ChangeFileExtension(metricsFile, ""));
    std::vector<std::string> candidates;
    if (HasExtension(metricsFile, ".AFM")) {
        candidates.push_back(FindFileWithExtensions(folder, stem, {".PFB", ".PFA", ".T1"}));
    } else {
        // A bare name lies in the current folder, whose parent is "..".
        const std::string parentFolder = folder.empty() ? std::string("..") : FolderOf(folder);
        candidates.push_back(FindFileWithExtension(folder, stem, ".PFB"));
        candidates.push_back(FindFileWithExtension(parentFolder, stem, ".PFB"));
    }
    // Candidates are taken in order; an empty one means that search found nothing.
    for (const std::string& candidate : candidates) {
        if (candidate.empty())
            continue;
        if (!checkPair || TType1FontLight::IsValidPair(metricsFile, candidate))
            return candidate;
    }
    return {};
}

} // namespace

bool IsType1OutlineFileName(const std::string& fileName)
{
    return HasExtension(fileName, ".PFB") || HasExtension(fileName, ".PFA") || HasExtension(fileName, ".T1");
}

// Only the usual spellings are tried: listing the folder for every outline file would make a
// folder of many outline files slow to scan.
std::string FindType1MetricsFile(const std::string& outlineFile)
{
    const std::string folder = FolderOf(outlineFile);
    // Example: "/f/Foo.pfb" gives prefix "/f/"; a bare name gives an empty prefix, and the root
    // folder gets no second separator.
    const std::string prefix = folder.empty() ? std::string() : (folder == "/" ? folder : folder + "/");
    const std::string stem = NameOf(ChangeFileExtension(outlineFile, ""));
    std::vector<std::string> candidates;
    for (const char* extension : {".afm", ".AFM", ".pfm", ".PFM"})
        candidates.push_back(prefix + stem + extension);
    // For "/f/Foo.pfb" this adds "/f/pfm/Foo.pfm" and the three other spellings of that folder and
    // extension, after the four names beside the outline file.
    if (HasExtension(outlineFile, ".PFB")) {
        for (const char* metricsFolder : {"pfm/", "PFM/"})
            for (const char* extension : {".pfm", ".PFM"})
                candidates.push_back(prefix + metricsFolder + stem + extension);
    }
    for (const std::string& candidate : candidates) {
        if (!IsExistingFile(candidate))
            continue;
        // A metrics file is accepted only if its own outline search, with the pair check, lands on
        // this very outline file; one that pairs with a different outline file is skipped.
        const std::string outline = FindOutlineFile(candidate, true);
        if (!outline.empty() && IsSameFile(outline, outlineFile))
            return candidate;
    }
    return {};
}

namespace {

void ReadType1Outline(const std::string& outlineFile, TFontReadResult& result)
{
    TType1FontLight reader;
    try {
        reader.LoadFromOutline(outlineFile);
    } catch (const std::exception& error) {
        reader.Item().SetFontKind(FontKind::Unreadable);
        NoteFailure(result, error);
    }
    result.Items.Add(reader.Item());
}

void ReadType1(TFontReadRequest& request, TFontReadResult& result)
{
    const bool firstExists = IsExistingFile(request.FirstFile);
    std::string metricsFile;
    // Two names, both existing: the pair check is tried in both orders, so either file may be the
    // metrics file; when neither order passes, nothing is read.
    if (!request.SecondFile.empty() && firstExists && IsExistingFile(request.SecondFile)) {
        if (TType1FontLight::IsValidPair(request.FirstFile, request.SecondFile))
            metricsFile = request.FirstFile;
        else if (TType1FontLight::IsValidPair(request.SecondFile, request.FirstFile))
            metricsFile = request.SecondFile;
    } else if (request.SecondFile.empty() && firstExists) {
        if (IsType1OutlineFileName(request.FirstFile)) {
            // An outline file with a metrics file is that file's face; one alone is a face of
            // its own.
            if (FindType1MetricsFile(request.FirstFile).empty() && TType1FontLight::IsValidOutline(request.FirstFile))
                ReadType1Outline(request.FirstFile, result);
            return;
        }
        const std::string outline = FindOutlineFile(request.FirstFile, true);
        if (!outline.empty()) {
            // The found outline file is written back into the caller's request.
            request.SecondFile = outline;
            metricsFile = request.FirstFile;
        }
    } else {
        // A named file is missing: the second name is logged only when the first file exists.
        LogFileNotFound(firstExists ? request.SecondFile : request.FirstFile);
        return;
    }
    // No pairing was found: nothing is added, so ReadFontFileFaces may try another reader or the
    // placeholder.
    if (metricsFile.empty())
        return;

    TType1FontLight reader;
    try {
        // The face is read from the metrics file alone; the outline file served only the pair
        // check.
        reader.LoadFromFile(metricsFile);
    } catch (const std::exception& error) {
        reader.Item().SetFontKind(FontKind::Unreadable);
        NoteFailure(result, error);
    }
    result.Items.Add(reader.Item());
}

void AddPlaceholder(TFontReadRequest& request, TFontReadResult& result)
{
    // Only .TTF, .TTC, .OTF, .FON and .PFM get a placeholder; any other extension leaves the
    // result empty.
    const std::string extension = UpperCased(FileExtension(request.FirstFile));
    std::int32_t typeBits = 0;
    if (extension == ".TTF" || extension == ".TTC")
        typeBits = GdiTypeBits::TrueType;
    else if (extension == ".OTF")
        typeBits = GdiTypeBits::Device;
    else if (extension == ".FON")
        typeBits = GdiTypeBits::Raster;
    else if (extension == ".PFM") {
        typeBits = GdiTypeBits::Device;
        // Here the outline file need only exist; what is found, or "", is written into the
        // request.
        if (request.SecondFile.empty() && IsExistingFile(request.FirstFile))
            request.SecondFile = FindOutlineFile(request.FirstFile, false);
    } else
        return;
    result.Items.Add().SetGdiTypeBits(typeBits);
}

} // namespace

TFontReadResult ReadFontFileFaces(TFontReadRequest& request)
{
    TFontReadResult result;
    switch (request.KindHint) {
    case TFontKindHint::Unknown:
        // With no hint the file name sets the order: .pfm, .afm and outline names go to the Type 1
        // reader first, all others to the SFNT and bitmap reader first; the second reader runs
        // only when the first added nothing.
        if (!IsType1FileName(request.FirstFile)) {
            ReadSfntOrBitmap(request, result);
            if (result.Items.Empty())
                ReadType1(request, result);
        } else {
            ReadType1(request, result);
            if (result.Items.Empty())
                ReadSfntOrBitmap(request, result);
        }
        break;
    case TFontKindHint::SfntOrBitmap:
        ReadSfntOrBitmap(request, result);
        break;
    case TFontKindHint::Type1:
        ReadType1(request, result);
        break;
    }
    // Every path that added nothing ends here, a missing file included.
    if (result.Items.Empty())
        AddPlaceholder(request, result);
    return result;
}

} // namespace fontfile
