#include "BrowseFontsThreadUnit.h"

#include "fontfile/FontFileCandidates.h"
#include "fontfile/FontFileFaces.h"
#include "fontfile/GeneralFontInfo.h"
#include "platform/FileOperations.h"
#include "platform/FolderChildren.h"
#include "platform/InstalledFontsHiveScan.h"
#include "platform/PathBytes.h"
#include "support/LoggerUnit.h"

#include <QFileInfo>

#include <exception>
#include <vector>

namespace catalogue {

namespace {

QString& LastScannedFolderValue()
{
    static QString folder;
    return folder;
}

QString WithTrailingSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Paths go to the system byte for byte: a name that is not UTF-8 is its own file, not the
// one Qt's file classes would decode it to.

// A symbolic link counts as present while the link itself exists, wherever it points.
bool LinkExists(const QString& path) { return platform::PathEntryExists(path); }

bool Exists(const QString& path) { return platform::EntryKindOf(path) != platform::TEntryKind::Missing; }

void StampFile(const QString& path, std::int64_t& size, std::int64_t& modifiedMs)
{
    const platform::TFileStatus status = platform::StatusOf(path);
    if (status.Kind != platform::TEntryKind::File) {
        size = -1;
        modifiedMs = 0;
        return;
    }
    size = status.Size;
    modifiedMs = status.ModifiedMs;
}

// The entry's files as they are now. A shortcut is stamped with the file it leads to, so
// that a link pointed elsewhere reads as a changed entry.
TFontFileStamp StampOf(const TFontFileItem& item)
{
    TFontFileStamp stamp;
    if (item.ViaShortcut())
        stamp.Target = platform::CanonicalPath(item.ShortcutPath());
    StampFile(item.FontFile(), stamp.Size, stamp.ModifiedMs);
    if (!item.SecondFile().isEmpty())
        StampFile(item.SecondFile(), stamp.SecondSize, stamp.SecondModifiedMs);
    return stamp;
}

bool IsGone(const TFontFileItem& item)
{
    if (item.ViaShortcut())
        return !LinkExists(item.ShortcutPath());
    return !Exists(item.FontFile()) || (!item.SecondFile().isEmpty() && !Exists(item.SecondFile()));
}

// A Type 1 outline file read alone whose metrics file has come: the face is the metrics
// file's from now on.
bool OutlineGainedItsMetricsFile(const TFontFileItem& item)
{
    if (!item.SecondFile().isEmpty() || item.Faces().size() != 1
        || item.Faces().front().FontKind != fontfile::FontKind::PostScriptType1)
        return false;
    const std::string outline = platform::EncodePath(item.FontFile()).toStdString();
    return fontfile::IsType1OutlineFileName(outline) && !fontfile::FindType1MetricsFile(outline).empty();
}

} // namespace

const QString& LastScannedFolder()
{
    return LastScannedFolderValue();
}

void SetLastScannedFolder(const QString& folder)
{
    LastScannedFolderValue() = folder;
}

TBrowseFontsThread::TBrowseFontsThread(TFontFileList& fileList, bool includeSubFolders, const QString& folder)
    : FFileList(fileList)
    , FIncludeSubFolders(includeSubFolders)
    , FFolder(folder)
{
    SetLastScannedFolder(folder);
}

void TBrowseFontsThread::Forget()
{
    FFileList.Clear();
}

std::optional<TBaseFontsThreadEx::TScanProgress> TBrowseFontsThread::Progress() const
{
    return TScanProgress{FFoldersScanned.load(std::memory_order_relaxed), FFacesFound.load(std::memory_order_relaxed)};
}

void TBrowseFontsThread::Execute()
{
    setPriority(QThread::LowPriority);
    RemoveVanishedFiles();
    if (!Terminated() && !FFolder.isEmpty()) {
        FVisitedFolders.clear();
        dev_t device = 0;
        ino_t inode = 0;
        if (platform::FolderIdentity(FFolder, device, inode))
            FVisitedFolders.insert({device, inode});
        ScanFolder(WithTrailingSlash(FFolder));
    }
    DeliverAll();
    if (Terminated())
        KeepUndeliveredForTheNextScan();
}

void TBrowseFontsThread::KeepUndeliveredForTheNextScan()
{
    for (const auto& item : UndeliveredAdded())
        FFileList.Remove(item->ViaShortcut() ? item->ShortcutPath() : item->FontFile());
    QSet<QString> removedFiles;
    for (const auto& item : UndeliveredRemoved())
        removedFiles.insert(item->FontFile());
    for (auto& [path, entry] : FVanished) {
        if (entry && removedFiles.contains(entry->FontFile()) && !FFileList.Contains(path))
            FFileList.Insert(path, std::move(entry));
    }
    FVanished.clear();
}

// An entry whose files are gone leaves the list with its faces reported as removed. So does
// an entry whose files changed on disk since they were read, and an outline file read alone
// whose metrics file has come: the scan that follows finds the file again and reads it afresh.
void TBrowseFontsThread::RemoveVanishedFiles()
{
    const QStringList paths = FFileList.Paths();
    for (qsizetype i = paths.size() - 1; i >= 0; --i) {
        if (Terminated())
            return;
        const TFontFileItem* item = FFileList.Find(paths.at(i));
        if (!item || (!IsGone(*item) && StampOf(*item) == item->Stamp() && !OutlineGainedItsMetricsFile(*item)))
            continue;
        ReportFaces(*item, false);
        FVanished[paths.at(i)] = FFileList.Take(paths.at(i));
    }
}

void TBrowseFontsThread::ScanFolder(const QString& folder)
{
    std::vector<platform::TFolderChild> entries;
    if (!platform::ReadFolderChildren(folder, entries))
        return;
    FFoldersScanned.fetch_add(1, std::memory_order_relaxed);
    for (const platform::TFolderChild& entry : entries) {
        if (Terminated())
            return;
        Yield();
        // Sockets, pipes and devices are no font files (reading a pipe would never end);
        // neither is a link that leads nowhere.
        const QString path = folder + entry.Name;
        if (entry.Kind != platform::TFolderChildKind::File) {
            if (FKeepDeadLinks && entry.Link && platform::EntryKindOf(path) == platform::TEntryKind::Missing)
                ScanDeadLink(path);
            continue;
        }
        // A link is judged by the file it leads to, whatever its own name (".lnk").
        const QString candidate = entry.Link ? platform::CanonicalPath(path) : path;
        if (!FFileList.Contains(path) && !fontfile::IsFontFileCandidate(platform::EncodePath(candidate).toStdString()))
            continue;
        ScanFile(path, entry.Link);
    }
    // A long walk through folders without fonts still hands over what it found.
    DeliverWhenDue();
    if (!FIncludeSubFolders)
        return;

    for (const platform::TFolderChild& entry : entries) {
        if (Terminated())
            return;
        // Hidden folders (a Trash among them) are not browsed.
        if (entry.Kind != platform::TFolderChildKind::Folder || entry.Name.startsWith(QLatin1Char('.')))
            continue;
        // A folder reached twice (through a link, perhaps to one of its own parents) is
        // scanned once.
        if (!FVisitedFolders.insert({entry.Device, entry.Inode}).second)
            continue;
        ScanFolder(folder + entry.Name + QLatin1Char('/'));
    }
}

void TBrowseFontsThread::ScanFile(const QString& path, bool link)
{
    if (const TFontFileItem* known = FFileList.Find(path)) {
        FFacesFound.fetch_add(static_cast<int>(known->Faces().size()), std::memory_order_relaxed);
        return;
    }
    try {
        auto item = std::make_unique<TFontFileItem>(link ? platform::CanonicalPath(path) : path, QString(),
                                                    FileTypeHint::Undecided);
        if (link) {
            item->SetViaShortcut(true);
            item->SetShortcutPath(path);
        }
        try {
            item->ReadFaces();
        } catch (...) {
            support::LogError(QStringLiteral("Error porcessing file: ") + path);
            return;
        }
        if (item->Faces().empty())
            return;
        // Stamped after reading, when a Type 1 metrics file has found its outline file.
        item->SetStamp(StampOf(*item));
        const TFontFileItem& entry = FFileList.Insert(path, std::move(item));
        FFacesFound.fetch_add(static_cast<int>(entry.Faces().size()), std::memory_order_relaxed);
        ReportFaces(entry, true);
        // The first font found shows at once; the rest follow batch by batch.
        if (!FFirstFacesDelivered) {
            FFirstFacesDelivered = true;
            DeliverAtOnce();
        }
    } catch (...) {
        support::LogError(QStringLiteral("Error processing file: ") + path);
    }
}

void TBrowseFontsThread::ScanDeadLink(const QString& path)
{
    if (const TFontFileItem* known = FFileList.Find(path)) {
        FFacesFound.fetch_add(static_cast<int>(known->Faces().size()), std::memory_order_relaxed);
        return;
    }
    try {
        auto item = std::make_unique<TFontFileItem>(platform::SymbolicLinkTarget(path), QString(), FileTypeHint::Undecided);
        item->SetViaShortcut(true);
        item->SetShortcutPath(path);
        // Named after the link, so that the row can be found and the link removed.
        TFontInfoItem face;
        face.FullName = QFileInfo(path).completeBaseName();
        face.FamilyName = face.FullName;
        face.FontKind = fontfile::FontKind::Unreadable;
        item->SetFaces({face});
        item->SetStamp(StampOf(*item));
        const TFontFileItem& entry = FFileList.Insert(path, std::move(item));
        FFacesFound.fetch_add(1, std::memory_order_relaxed);
        ReportFaces(entry, true);
    } catch (...) {
        support::LogError(QStringLiteral("Error processing file: ") + path);
    }
}

void TBrowseFontsThread::ReportFaces(const TFontFileItem& file, bool added)
{
    const std::vector<TFontInfoItem>& faces = file.Faces();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        std::unique_ptr<TFontItem> item = ItemOf(file, faces[i], static_cast<int>(i));
        if (added) {
            ReportAdded(std::move(item));
        } else {
            item->SetViaShortcut(false);
            item->SetShortcutPath(QString());
            ReportRemoved(std::move(item));
        }
    }
}

std::unique_ptr<TFontItem> TBrowseFontsThread::ItemOf(const TFontFileItem& file, const TFontInfoItem& face,
                                                      int faceIndex) const
{
    auto item = std::make_unique<TFontItem>(face.FamilyName, false);
    item->SetWeight(face.Weight);
    item->SetItalic(face.Italic);
    item->SetStyleName(face.StyleName);
    item->SetRegistryName(face.RegistryName);
    item->SetFullName(face.FullName);
    item->SetGdiTypeBits(face.GdiTypeBits);
    item->SetFontKind(face.FontKind);
    item->SetFontFile(file.FontFile());
    item->SetSecondFile(file.SecondFile());
    item->SetViaShortcut(file.ViaShortcut());
    item->SetShortcutPath(file.ShortcutPath());
    // Members of a collection come in file order; other files hold one face.
    if (face.FontKind == fontfile::FontKind::TrueTypeCollection)
        item->SetFaceIndex(faceIndex);
    return item;
}

} // namespace catalogue
