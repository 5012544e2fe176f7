/*
 * Finds the faces the system has active and matches them with the font files listed in the
 * registry, reporting what changed since the last run. Execute runs the steps in a fixed order:
 * Enumerate fills FSystemFaces, the registry step fills FFreshFiles, Merge folds both into the
 * shared FState (files first, then faces), and MatchAndReport pairs each system face with the file
 * faces of its family. Faces and files carry New, Unchanged or Removed, measured against the state
 * the previous run left behind. Commit drops Removed records once every step has succeeded, so the
 * next run compares against only what is present now.
 */
#include "ActiveFontsThreadExUnit.h"

#include "catalogue/KeptReadsCache.h"
#include "platform/FontEnumeration.h"
#include "platform/StatPass.h"
#include "settings/WideRegistry.h"
#include "support/FontHelper.h"
#include "support/LoggerUnit.h"
#include "support/Win32ApiWide.h"

#include <QFileInfo>

#include <exception>
#include <stdexcept>

namespace catalogue {

namespace {

// The system enumeration gives face names of at most 31 characters.
constexpr int kFaceNameLength = 31;

// A registry value holding a slash is taken as a full path; a bare name is joined straight onto
// the fonts folder with no separator added, so "arial.ttf" becomes fontsFolder + "arial.ttf".
QString WithFontsFolder(const QString& fontsFolder, const QString& file)
{
    return file.contains(QLatin1Char('/')) ? file : fontsFolder + file;
}

// The record starts as New. SystemFile and SystemIndex are kept so that FileSystemFaces can find
// the registered file the system read the face from.
std::unique_ptr<TFontEnumItem> RecordOf(const platform::TSystemFontFace& face)
{
    auto record = std::make_unique<TFontEnumItem>();
    record->FamilyName = face.FamilyName.left(kFaceNameLength);
    record->FullName = face.FullName;
    record->StyleName = face.StyleName;
    record->Weight = face.Weight;
    record->Italic = face.Italic;
    record->GdiTypeBits = face.TypeBits;
    record->Status = EnumStatus::New;
    record->SystemFile = face.File;
    record->SystemIndex = face.Index;
    return record;
}

} // namespace

// The function-local static is built on the first call and lives until the program exits, so every
// thread given it shares one state.
TActiveEnumerationState& GlobalActiveEnumerationState()
{
    static TActiveEnumerationState state;
    return state;
}

TActiveFontsThreadEx::TActiveFontsThreadEx(TActiveEnumerationState& state)
    : FState(state)
{
}

// With both lists empty, the next run finds every face and file New.
void TActiveFontsThreadEx::ForgetPreviousEnumeration()
{
    FState.Faces.Clear();
    FState.Files.Clear();
}

// Commit runs only when all four steps succeed and the thread was not stopped. A stop after
// DeliverAll skips pruning the cache and saving the kept reads.
void TActiveFontsThreadEx::Execute()
{
    // The listing, the kept reads and the kept details each stamp the registered files.
    const platform::TStatPass statPass;
    // The reads an earlier start kept come in beside the system's listing; Merge waits for them.
    StartLoadingKeptReads();
    // The checks short-circuit, so a step that fails or throws prevents every later step from
    // running.
    if (!RunStep("enumeration", &TActiveFontsThreadEx::Enumerate) ||
        !RunStep("registry", &TActiveFontsThreadEx::RetrieveInstalledFontsFromRegistry) ||
        !RunStep("merge", &TActiveFontsThreadEx::Merge) ||
        !RunStep("matching", &TActiveFontsThreadEx::MatchAndReport))
        return;
    if (Terminated())
        return;
    Commit();
    DeliverAll();
    if (Terminated())
        return;
    PruneFontCache();
    SaveKeptReadsIfChanged();
}

// Returns false when the thread is stopped before the step starts, when the step returns false, or
// when it throws. An exception is passed to Error with its what() text, or with the step's name
// when it is unknown.
bool TActiveFontsThreadEx::RunStep(const char* name, bool (TActiveFontsThreadEx::*step)())
{
    if (Terminated())
        return false;
    try {
        return (this->*step)();
    } catch (const std::exception& error) {
        Error(QString::fromUtf8(error.what()));
    } catch (...) {
        Error(QStringLiteral("Unknown exception in the %1 step").arg(QLatin1String(name)));
    }
    return false;
}

// The handler is read and called in the receiver's thread while the worker blocks in Synchronize.
// A throwing handler is swallowed so that it cannot end the enumeration.
void TActiveFontsThreadEx::CallPassEvent(TPassEvent TActiveFontsThreadEx::*event)
{
    Synchronize([&] {
        const TPassEvent& handler = this->*event;
        if (!handler)
            return;
        try {
            handler(*this);
        } catch (...) {
        }
    });
}

bool TActiveFontsThreadEx::Enumerate()
{
    CallPassEvent(&TActiveFontsThreadEx::OnEnumerationBegins);
    // The destructor fires OnEnumerationEnds on every exit: a normal return, a return on stop, and
    // the throw below.
    struct TEndsGuard {
        TActiveFontsThreadEx& Thread;
        ~TEndsGuard() { Thread.CallPassEvent(&TActiveFontsThreadEx::OnEnumerationEnds); }
    } endsGuard{*this};

    // Clears anything left from a previous run, so only this listing is merged.
    FFreshFaces.Clear();
    FSystemFaces.clear();
    const auto faces = platform::EnumerateSystemFonts();
    // RunStep turns this throw into an Error, and the run stops before the registry step.
    if (!faces)
        throw std::runtime_error("The system font configuration could not be loaded");
    // Filed by name only after the registered files are read (see FileSystemFaces): two
    // copies of a face may be named apart by then.
    FSystemFaces.reserve(faces->size());
    for (const platform::TSystemFontFace& face : *faces) {
        if (Terminated())
            return false;
        FSystemFaces.push_back(RecordOf(face));
        Yield();
    }
    return true;
}

// Returns whether the main fonts key opened. A missing Type 1 key is not a failure, but a missing
// fonts key makes RunStep stop the run.
bool TActiveFontsThreadEx::RetrieveInstalledFontsFromRegistry()
{
    const QString fontsFolder = support::GetSpecialFolderWide(support::CSIDL_FONTS);
    FFreshFiles.Clear();

    settings::TWideRegistry registry;
    registry.SetRootKey(settings::HKEY_LOCAL_MACHINE);
    const bool fontsKeyOpened = registry.OpenKey(support::TFontHelper::FontsRegistryKeyPath(), false);
    if (fontsKeyOpened) {
        QStringList names;
        registry.GetValueNamesW(names);
        for (const QString& name : names) {
            if (Terminated())
                return false;
            // A value that fails to read is logged and skipped, and the remaining names are still
            // read.
            try {
                const QString data = registry.ReadStringW(name);
                if (!data.isEmpty()) {
                    const QString file = WithFontsFolder(fontsFolder, data);
                    // When two values name the same file, the first entry is kept.
                    if (!FFreshFiles.Contains(file))
                        FFreshFiles.Add(file, {}, FileTypeHint::SfntOrBitmap);
                }
            } catch (...) {
                support::LogError(QStringLiteral("In try except block in RetrieveInstalledFontsFromRegistry"));
            }
        }
        // Always counted among the registered files where it exists.
        const QString marlett = fontsFolder + QStringLiteral("marlett.ttf");
        if (QFileInfo::exists(marlett) && !FFreshFiles.Contains(marlett))
            FFreshFiles.Add(marlett, {}, FileTypeHint::SfntOrBitmap);
    }
    registry.CloseKey();

    if (registry.OpenKey(support::TFontHelper::Type1FontsRegistryKeyPath(), false)) {
        QStringList names;
        registry.GetValueNamesW(names);
        for (const QString& name : names) {
            if (Terminated())
                return false;
            try {
                QStringList strings;
                registry.ReadMultiStringW(name, strings);
                // String 1 is the metrics file and string 2, when present, the outline file. With
                // three strings both are stored as a pair; with two, the outline stays empty.
                if (strings.size() < 2)
                    continue;
                // Two entries name an outline file without a metrics file.
                const QString metrics = WithFontsFolder(fontsFolder, strings.at(1));
                const QString outline = strings.size() > 2 ? WithFontsFolder(fontsFolder, strings.at(2)) : QString();
                // A pair is kept only when its files exist on disk, and it is keyed by the metrics
                // path.
                if (QFileInfo::exists(metrics) && (outline.isEmpty() || QFileInfo::exists(outline))
                    && !FFreshFiles.Contains(metrics))
                    FFreshFiles.Add(metrics, outline, FileTypeHint::Type1Pair);
            } catch (...) {
                support::LogError(QStringLiteral("In try except block 2 in RetrieveInstalledFontsFromRegistry"));
            }
        }
        registry.CloseKey();
    }
    return fontsKeyOpened;
}

// Files are merged before faces because FileSystemFaces renames system faces using the file faces
// that MergeFiles reads.
bool TActiveFontsThreadEx::Merge()
{
    WaitForKeptReads();
    MergeFiles();
    if (Terminated())
        return false;
    FileSystemFaces();
    MergeFaces();
    return !Terminated();
}

// Known files take Unchanged when this run's registry lists them and Removed when it does not.
// Listed files missing from the state are added as New and their faces are read.
void TActiveFontsThreadEx::MergeFiles()
{
    FState.Files.ForEach([&](const QString& path, TFontFileItem& item) {
        item.SetStatus(FFreshFiles.Contains(path) ? EnumStatus::Unchanged : EnumStatus::Removed);
    });
    std::vector<const TFontFileItem*> newFiles;
    FFreshFiles.ForEach([&](const QString& path, const TFontFileItem& fresh) {
        if (!FState.Files.Contains(path))
            newFiles.push_back(&fresh);
    });
    for (const TFontFileItem* fresh : newFiles) {
        // On a stop, the new files not yet entered are dropped with FFreshFiles and will come up
        // as new on a later run that reads the registry again.
        if (Terminated())
            break;
        // Entered before reading: a collection that fails here is passed by the next run.
        TFontFileItem& item = FState.Files.Add(fresh->FontFile(), fresh->SecondFile(), fresh->TypeHint());
        item.SetStatus(EnumStatus::New);
        item.ReadFaces();
        Yield();
    }
    FFreshFiles.Clear();
}

// Works in three passes. Every known face becomes Unchanged; a known face absent from the fresh
// list (same family, full name and type bits) becomes Removed; a fresh face not yet known is
// copied in as New.
void TActiveFontsThreadEx::MergeFaces()
{
    FState.Faces.ForEach([](TFontEnumItem& face) { face.Status = EnumStatus::Unchanged; });
    FState.Faces.ForEachFamily([&](TFontEnumFamilyItem& family) {
        const TFontEnumFamilyItem* fresh = FFreshFaces.Find(family.FamilyName());
        for (int i = 0; i < family.Count(); ++i) {
            TFontEnumItem& face = family.Item(i);
            if (!fresh || !fresh->Find(face.FullName, face.GdiTypeBits))
                face.Status = EnumStatus::Removed;
        }
    });
    FFreshFaces.ForEachFamily([&](TFontEnumFamilyItem& freshFamily) {
        TFontEnumFamilyItem& family = FState.Faces.FamilyFor(freshFamily.FamilyName());
        for (int i = 0; i < freshFamily.Count(); ++i) {
            const TFontEnumItem& face = freshFamily.Item(i);
            if (family.Find(face.FullName, face.GdiTypeBits))
                continue;
            // A copy is stored because FFreshFaces is cleared below.
            auto added = std::make_unique<TFontEnumItem>(face);
            added->Status = EnumStatus::New;
            family.Add(std::move(added));
        }
    });
    FFreshFaces.Clear();
}

// Makes one record for each face of every known file, Removed files included. Each record takes
// its file's status, which MatchFace uses to decide between adding and removing.
void TActiveFontsThreadEx::BuildFileFaceList(TFontEnumList& fileFaces) const
{
    FState.Files.ForEach([&](const QString&, const TFontFileItem& file) {
        for (const TFontInfoItem& face : file.Faces()) {
            auto record = std::make_unique<TFontEnumItem>();
            record->FullName = face.FullName;
            record->RegistryName = face.RegistryName;
            record->FamilyName = face.FamilyName;
            record->StyleName = face.StyleName;
            record->Weight = face.Weight;
            record->Italic = face.Italic;
            record->GdiTypeBits = face.GdiTypeBits;
            record->FontKind = face.FontKind;
            record->FontFile = file.FontFile();
            record->SecondFile = file.SecondFile();
            record->FileIndex = face.FaceIndex;
            record->Status = file.Status();
            // Two files may hold the same face (one replacing the other): both are kept.
            fileFaces.FamilyFor(face.FamilyName).Append(std::move(record));
        }
    });
}

bool TActiveFontsThreadEx::MatchAndReport()
{
    TFontEnumList fileFaces;
    BuildFileFaceList(fileFaces);
    fileFaces.ForEach([](TFontEnumItem& record) { record.Processed = false; });
    // The known faces keep their Processed flags from the previous run, so both lists must be
    // reset before matching.
    FState.Faces.ForEach([](TFontEnumItem& record) { record.Processed = false; });

    bool stopped = false;
    FState.Faces.ForEachFamily([&](TFontEnumFamilyItem& family) {
        TFontEnumFamilyItem* fileFamily = fileFaces.Find(family.FamilyName());
        // The faces of each family are matched from the last index down to the first.
        for (int i = family.Count() - 1; i >= 0 && !stopped; --i) {
            if (Terminated()) {
                stopped = true;
                break;
            }
            MatchFace(family.Item(i), fileFamily);
        }
    });
    if (stopped || Terminated())
        return false;

    // Registered files whose faces the system does not offer: installed but not loaded.
    fileFaces.ForEach([&](TFontEnumItem& record) {
        // Unchanged file records left unmatched are not reported, since nothing about them
        // changed.
        if (record.Processed || Terminated())
            return;
        if (record.Status == EnumStatus::New)
            Report(record, EnumStatus::New, ReportFlags::File);
        else if (record.Status == EnumStatus::Removed)
            Report(record, EnumStatus::Removed, ReportFlags::None);
    });
    return !Terminated();
}

// Candidates are the file records in the system face's family that match its full name and type
// bits, counted by status. For example, an Unchanged face with one candidate that is New is
// reported as a change to Loaded plus File, so the existing entry gains its file.
void TActiveFontsThreadEx::MatchFace(TFontEnumItem& p, TFontEnumFamilyItem* fileFamily)
{
    std::vector<TFontEnumItem*> candidates;
    int unchanged = 0;
    int added = 0;
    int removed = 0;
    TFontEnumItem* lastNew = nullptr;
    TFontEnumItem* lastRemoved = nullptr;
    if (fileFamily) {
        for (int i = 0; i < fileFamily->Count(); ++i) {
            TFontEnumItem& record = fileFamily->Item(i);
            if (!record.Matches(p.FullName, p.GdiTypeBits))
                continue;
            candidates.push_back(&record);
            if (record.Status == EnumStatus::Unchanged)
                ++unchanged;
            else if (record.Status == EnumStatus::New) {
                ++added;
                lastNew = &record;
            } else {
                ++removed;
                lastRemoved = &record;
            }
        }
    }
    const int total = static_cast<int>(candidates.size());
    const auto markAllProcessed = [&] {
        for (TFontEnumItem* candidate : candidates)
            candidate->Processed = true;
    };
    const auto reportEach = [&](std::uint8_t flags) {
        for (TFontEnumItem* candidate : candidates)
            ReportAsItsStatus(*candidate, flags);
    };

    switch (p.Status) {
    case EnumStatus::New:
        // A new face with no file is added as loaded only. With files, its plain entry is removed
        // and each candidate is reported according to its own status.
        if (total == 0) {
            Report(p, EnumStatus::New, ReportFlags::Loaded);
        } else {
            Report(p, EnumStatus::Removed, ReportFlags::None);
            reportEach(ReportFlags::Loaded | ReportFlags::File);
        }
        break;
    case EnumStatus::Removed:
        Report(p, EnumStatus::Removed, ReportFlags::None);
        // When every candidate is also Removed, the candidates are only marked Processed, so the
        // pass over unmatched files does not report them a second time.
        if (removed == total)
            markAllProcessed();
        else
            reportEach(ReportFlags::File);
        break;
    default:  // unchanged
        // There is nothing to report when no file matches or when every matching file is
        // unchanged.
        if (total == 0 || unchanged == total) {
            markAllProcessed();
        } else if (total == 1) {
            TFontEnumItem& q = *candidates.front();
            if (q.Status == EnumStatus::New)
                Report(q, EnumStatus::Unchanged, ReportFlags::Loaded | ReportFlags::File);
            else
                Report(q, EnumStatus::Unchanged, ReportFlags::Loaded);
        } else if (total == 2 && added == 1 && removed == 1) {
            // A registered file replaced by another file of the same face.
            lastRemoved->Processed = true;
            Report(*lastNew, EnumStatus::Unchanged, ReportFlags::Loaded | ReportFlags::File);
        } else {
            // In any other mix, p's entry is removed. If all its files are gone it comes back as
            // loaded without a file; otherwise each candidate is reported with Loaded and File.
            Report(p, EnumStatus::Removed, ReportFlags::None);
            if (removed == total) {
                Report(p, EnumStatus::New, ReportFlags::Loaded);
                markAllProcessed();
            } else {
                reportEach(ReportFlags::Loaded | ReportFlags::File);
            }
        }
        break;
    }
}

// The Processed check stops a file record matched by two system faces from being reported twice.
void TActiveFontsThreadEx::ReportAsItsStatus(TFontEnumItem& candidate, std::uint8_t flags)
{
    if (candidate.Processed)
        return;
    if (candidate.Status == EnumStatus::Removed)
        Report(candidate, EnumStatus::Removed, ReportFlags::None);
    else
        Report(candidate, EnumStatus::New, flags);
}

// status here is the kind of report: New adds, Removed removes, Unchanged changes.
void TActiveFontsThreadEx::Report(TFontEnumItem& record, std::uint8_t status, std::uint8_t flags)
{
    // The flag is set before reporting, so the pass over unmatched files in MatchAndReport skips
    // this record.
    record.Processed = true;
    std::unique_ptr<TFontItem> item = CreateItem(record, flags);
    if (status == EnumStatus::New)
        ReportAdded(std::move(item));
    else if (status == EnumStatus::Removed)
        ReportRemoved(std::move(item));
    else
        ReportChanged(std::move(item));
}

// Flags of None, which mark a removal, also carry the files. For example, SystemIndex 0x10002 has
// its upper half set and exceeds 0xFFFF, so no face index is set for it.
std::unique_ptr<TFontItem> TActiveFontsThreadEx::CreateItem(const TFontEnumItem& record, std::uint8_t flags) const
{
    auto item = std::make_unique<TFontItem>(record.FamilyName, true);
    item->SetStatus(FontStatus::Loaded, (flags & ReportFlags::Loaded) != 0);
    // A removal names the record's files, so that only the faces of those files go.
    if ((flags & ReportFlags::File) != 0 || flags == ReportFlags::None) {
        item->SetFontFile(record.FontFile);
        item->SetSecondFile(record.SecondFile);
        // The member the file or the system found the face in, so that drawing needs no
        // search by name; named instances of variable fonts (upper half set) are left to that
        // search.
        if (record.FileIndex >= 0)
            item->SetFaceIndex(record.FileIndex);
        else if (!record.FontFile.isEmpty() && record.SystemFile == record.FontFile && record.SystemIndex >= 0
                 && record.SystemIndex <= 0xFFFF)
            item->SetFaceIndex(record.SystemIndex);
    }
    item->SetSystemLocation(record.SystemFile, record.SystemIndex);
    item->SetStatus(FontStatus::Installed, (flags & ReportFlags::File) != 0);
    item->SetWeight(record.Weight);
    item->SetItalic(record.Italic);
    item->SetFullName(record.FullName);
    item->SetStyleName(record.StyleName);
    item->SetRegistryName(record.RegistryName);
    item->SetGdiTypeBits(record.GdiTypeBits);
    item->SetFontKind(record.FontKind);
    return item;
}

// Deleting Removed records leaves a state made only of present faces and files, which the next run
// compares against.
void TActiveFontsThreadEx::Commit()
{
    FState.Faces.DeleteRemoved();
    FState.Files.DeleteRemoved();
}

} // namespace catalogue
