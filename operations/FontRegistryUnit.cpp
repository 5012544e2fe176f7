/*
 * Keeps in-memory lists of the values under the Fonts and Type 1 keys of HKEY_LOCAL_MACHINE, and
 * keeps them in step as values are written and deleted. The registry holds a bare file name for a
 * file directly in the fonts folder and a full path otherwise. The lists hold the expanded form:
 * ExpandedFileName converts on reading and StoredFileName on writing. RegisterFont and
 * UnregisterFont catch exceptions and turn them into false with LastFailure set, while the Write
 * and Delete methods raise. A new value takes the first free name among the registry name and its
 * numbered variants.
 */
#include "operations/FontRegistryUnit.h"

#include "fontfile/GeneralFontInfo.h"
#include "support/FontHelper.h"
#include "support/LoggerUnit.h"
#include "support/Win32ApiWide.h"

#include <QDir>

#include <exception>

namespace operations {

namespace {

QString FileNamePart(const QString& path)
{
    // With -1 the section after the last '/' is returned, or the whole text when there is none:
    // "C:/W/Fonts/a.ttf" gives "a.ttf".
    return path.section(QLatin1Char('/'), -1);
}

QString FolderPart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // The trailing '/' is kept so the result can equal FFontsFolder, which ends in a separator; a
    // text without '/' gives an empty folder.
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString ExceptionText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// The accessor's message names the value; the reason the hive gave is added for the log.
template <typename Write>
void WriteWithReason(TFontRegistryKey& key, Write write)
{
    try {
        // If the key reports no reason, the original exception is rethrown unchanged; otherwise
        // the message and the reason are joined by ": ".
        write();
    } catch (const settings::ERegistryException& error) {
        const QString reason = key.LastError();
        if (reason.isEmpty())
            throw;
        throw settings::ERegistryException(error.Message() + QStringLiteral(": ") + reason);
    }
}

} // namespace

TFontRegistry::TFontRegistry(bool load)
    : FFontsRegistry(std::make_unique<TFontRegistryKey>()),
      FType1Registry(std::make_unique<TFontRegistryKey>()),
      FFontsFolder(support::GetSpecialFolderWide(support::CSIDL_FONTS))
{
    FFontsRegistry->SetRootKey(settings::HKEY_LOCAL_MACHINE);
    FType1Registry->SetRootKey(settings::HKEY_LOCAL_MACHINE);
    if (load) {
        try {
            LoadEntries();
        } catch (const std::exception&) {
            // The lists keep what was read; the operations report their own failures.
        }
    }
}

TFontRegistry::~TFontRegistry()
{
    FFontsRegistry->CloseKey();
    FType1Registry->CloseKey();
}

bool TFontRegistry::OpenKey(TFontRegistryKey& key, const QString& path)
{
    if (key.OpenKey(path, false))
        return true;
    support::LogError(QStringLiteral("Could not open key: ") + path);
    return false;
}

bool TFontRegistry::LiesInFontsFolder(const QString& fileName) const
{
    // An empty fonts folder counts nothing as inside it, so every file is then stored as a full
    // path; only files directly in the folder match, by exact comparison.
    return !FFontsFolder.isEmpty() && FolderPart(fileName) == FFontsFolder;
}

QString TFontRegistry::ExpandedFileName(const QString& text) const
{
    // Only a text with no '/' counts as bare: "arial.ttf" becomes FFontsFolder + "arial.ttf",
    // while a path or an empty text is returned as it is.
    if (!text.isEmpty() && text == FileNamePart(text))
        return FFontsFolder + text;
    return text;
}

QString TFontRegistry::StoredFileName(const QString& fileName) const
{
    // This is the inverse of ExpandedFileName: FFontsFolder + "a.ttf" is stored as "a.ttf", and a
    // file in a subfolder keeps its full path.
    return LiesInFontsFolder(fileName) ? FileNamePart(fileName) : fileName;
}

QString TFontRegistry::CandidateName(const QString& name, int number)
{
    // -1 stands for the plain name; 0 gives "Name (0)" and 2 gives "Name (2)".
    return number < 0 ? name : name + QStringLiteral(" (%1)").arg(number);
}

void TFontRegistry::SetEntry(std::vector<TFontRegEntry>& entries, const QString& name, TFontRegInfo info)
{
    // A value written over in place keeps one entry.
    for (TFontRegEntry& entry : entries) {
        // Value names are matched without case, as the registry does, so each list keeps one entry
        // per name.
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0) {
            *entry.Info = std::move(info);
            return;
        }
    }
    entries.push_back({name, std::make_unique<TFontRegInfo>(std::move(info))});
}

void TFontRegistry::LoadEntries()
{
    // Both lists are cleared first, so a reload replaces them instead of adding duplicates.
    FFontEntries.clear();
    FType1Entries.clear();

    const QString fontsKey = support::TFontHelper::FontsRegistryKeyPath();
    if (OpenKey(*FFontsRegistry, fontsKey)) {
        QStringList names;
        FFontsRegistry->GetValueNamesW(names);
        for (const QString& name : names)
            SetEntry(FFontEntries, name, {ExpandedFileName(FFontsRegistry->ReadStringW(name)), {}});
    }

    const QString type1Key = support::TFontHelper::Type1FontsRegistryKeyPath();
    if (OpenKey(*FType1Registry, type1Key)) {
        QStringList names;
        FType1Registry->GetValueNamesW(names);
        for (const QString& name : names) {
            QStringList strings;
            // Index 0 holds the marker that WriteType1Value writes as "T", index 1 the metrics
            // file and index 2 the outline file; a shorter list leaves those fields empty.
            FType1Registry->ReadMultiStringW(name, strings);
            TFontRegInfo info;
            if (strings.size() > 1)
                info.FileName = ExpandedFileName(strings.at(1));
            if (strings.size() > 2)
                info.OutlineFileName = ExpandedFileName(strings.at(2));
            SetEntry(FType1Entries, name, std::move(info));
        }
    }
}

bool TFontRegistry::RegisterFont(const TFontRegistryItem& item)
{
    try {
        // A false return without an exception gets a generic reason, since the Write methods do
        // not say which check failed.
        if (item.FontKind == fontfile::FontKind::PostScriptType1)
            return WriteType1Value(item.RegistryName, item.FontFile, item.SecondFile)
                || Failed(QStringLiteral("%1: the metrics or outline file is missing, or no free name is left").arg(item.FontFile));
        return WriteFontValue(item.RegistryName, item.FontFile)
            || Failed(QStringLiteral("%1: the file is missing, or no free name is left").arg(item.FontFile));
    } catch (const std::exception& error) {
        support::LogError(ExceptionText(error));
        return Failed(ExceptionText(error));
    }
}

bool TFontRegistry::UnregisterFont(const TFontRegistryItem& item)
{
    try {
        // Success does not depend on a match: when no entry names the file, nothing is deleted and
        // true is returned.
        if (item.FontKind == fontfile::FontKind::PostScriptType1)
            DeleteType1Values(item.FontFile);
        else
            DeleteFontValues(item.FontFile);
        return true;
    } catch (const std::exception& error) {
        support::LogError(ExceptionText(error));
        return Failed(ExceptionText(error));
    }
}

bool TFontRegistry::Failed(const QString& reason)
{
    FLastFailure = reason;
    return false;
}

bool TFontRegistry::WriteFontValue(const QString& registryName, const QString& fileName)
{
    if (!support::FileExistsWide(fileName))
        return false;
    const QString text = StoredFileName(fileName);
    // The plain name is tried first, then " (0)" up to " (65536)", which makes 65538 candidates at
    // most.
    for (int number = -1; number <= kMaxNameNumber; ++number) {
        const QString candidate = CandidateName(registryName, number);
        // A taken name is reused only when its value expands to this same file; a value that
        // cannot be read ends the search with false.
        if (FFontsRegistry->ValueExistsW(candidate)) {
            QString existing;
            try {
                existing = FFontsRegistry->ReadStringW(candidate);
            } catch (const std::exception&) {
                return false;
            }
            // The same file again: its value is written over in place.
            if (ExpandedFileName(existing) != fileName)
                continue;
        }
        // The memory entry changes only after the write succeeds. The registry gets the stored
        // form, while the list keeps the full path.
        WriteWithReason(*FFontsRegistry, [&] { FFontsRegistry->WriteStringW(candidate, text); });
        SetEntry(FFontEntries, candidate, {fileName, {}});
        return true;
    }
    // Every candidate name is taken: nothing was written.
    return false;
}

bool TFontRegistry::WriteType1Value(const QString& registryName, const QString& metricsFile,
                                    const QString& outlineFile)
{
    // A Type 1 outline file without metrics file is the face's only file, written alone.
    if (!support::FileExistsWide(metricsFile) || (!outlineFile.isEmpty() && !support::FileExistsWide(outlineFile)))
        return false;
    QStringList strings{QStringLiteral("T"), StoredFileName(metricsFile)};
    if (!outlineFile.isEmpty())
        strings << StoredFileName(outlineFile);
    for (int number = -1; number <= kMaxNameNumber; ++number) {
        const QString candidate = CandidateName(registryName, number);
        // Unlike the Fonts key, every taken name is skipped, including one that names the same
        // files.
        if (FType1Registry->ValueExistsW(candidate))
            continue;
        WriteWithReason(*FType1Registry, [&] { FType1Registry->WriteMultiStringW(candidate, strings); });
        SetEntry(FType1Entries, candidate, {metricsFile, outlineFile});
        return true;
    }
    return false;
}

void TFontRegistry::DeleteValue(TFontRegistryKey& key, const QString& name)
{
    // A value that is gone already is no failure; one that stays is.
    if (!key.DeleteValueW(name) && key.ValueExistsW(name)) {
        const QString reason = key.LastError();
        throw settings::ERegistryException(reason.isEmpty() ? QStringLiteral("Could not delete value: ") + name
                                                            : reason);
    }
}

void TFontRegistry::DeleteFontValues(const QString& fileName)
{
    // The loop walks backwards, so erasing an entry does not shift entries that are still to be
    // visited. If a delete raises, that entry and the lower ones stay in the list.
    for (auto i = static_cast<qsizetype>(FFontEntries.size()) - 1; i >= 0; --i) {
        const auto entry = FFontEntries.begin() + i;
        if (entry->Info->FileName != fileName)
            continue;
        DeleteValue(*FFontsRegistry, entry->Name);
        FFontEntries.erase(entry);
    }
}

void TFontRegistry::DeleteType1Values(const QString& fileName)
{
    for (auto i = static_cast<qsizetype>(FType1Entries.size()) - 1; i >= 0; --i) {
        const auto entry = FType1Entries.begin() + i;
        // A Type 1 entry matches when either its metrics file or its outline file is the given
        // path.
        if (entry->Info->FileName != fileName && entry->Info->OutlineFileName != fileName)
            continue;
        DeleteValue(*FType1Registry, entry->Name);
        FType1Entries.erase(entry);
    }
}

} // namespace operations
