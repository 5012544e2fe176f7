/*
 * Serves the two installed-font keys of HKEY_LOCAL_MACHINE from the font folders on disk. Reads
 * come from a listing made by ScanInstalledFonts and kept in FListing, with FMutex held around
 * every use of the listing, FNames and FKeptNames. Writes resolve and check the given path; they
 * then either keep the name for a file already in a font folder or link the file into the
 * linked-fonts folder, and ask fontconfig to rescan what changed. Every write or deletion discards
 * FListing first, so the next read scans again. The free functions at the end reach whatever hive
 * is installed for HKEY_LOCAL_MACHINE.
 */
#include "platform/InstalledFontsHive.h"

#include "platform/FontFileReadShelf.h"

#include "platform/FontDirs.h"
#include "platform/InstalledFontsHiveLinks.h"
#include "platform/PathBytes.h"
#include "platform/Places.h"
#include "platform/Registry.h"
#include "platform/RegistryText.h"

#include "fontfile/FontFileFaces.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace platform {

namespace {

const QString kFontsKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts");
const QString kType1Key =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts");
const QString kLinkedFontsFolderName = QStringLiteral("Linked Fonts");

// EncodeRegistryText's bytes followed by two zero bytes as the string's terminator.
QByteArray TerminatedText(const QString& text)
{
    return EncodeRegistryText(text) + QByteArray(2, '\0');
}

// The strings of a REG_SZ (one) or REG_MULTI_SZ value.
QStringList StringsOf(const RegistryValue& value)
{
    // Splitting on the terminators leaves empty trailing strings, which are dropped: data
    // "T\0a.pfm\0a.pfb\0\0" gives ["T", "a.pfm", "a.pfb"]. A REG_SZ keeps only its first string.
    QStringList strings = DecodeRegistryText(value.data).split(QChar(u'\0'));
    while (!strings.isEmpty() && strings.last().isEmpty())
        strings.removeLast();
    if (value.type != REG_MULTI_SZ && strings.size() > 1)
        strings = strings.mid(0, 1);
    return strings;
}

RegistryValue FontValueData(const InstalledFontValue& value)
{
    return RegistryValue{REG_SZ, TerminatedText(value.File)};
}

// "T", the metrics file and the outline file; "T" and the file of an outline file alone.
RegistryValue Type1ValueData(const InstalledFontValue& value)
{
    // A metrics file a.pfm with outline a.pfb gives "T\0a.pfm\0a.pfb\0\0"; with no outline file it
    // gives "T\0a.pfm\0\0".
    QByteArray data = TerminatedText(QStringLiteral("T")) + TerminatedText(value.File);
    if (!value.OutlineFile.isEmpty())
        data += TerminatedText(value.OutlineFile);
    // The extra two zero bytes end the list of strings.
    return RegistryValue{REG_MULTI_SZ, data + QByteArray(2, '\0')};
}

QString FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

void RescanFolderOf(const QString& path)
{
    RescanFontconfigCache(FolderOf(path));
}

void CheckFileExists(const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw RegistryHiveError(QStringLiteral("The font file %1 does not exist").arg(file));
}

} // namespace

InstalledFontsHive::InstalledFontsHive() = default;

// Folders are cleaned so that contains() and later comparisons match the cleaned user folder;
// prepending it makes the user font folder one of the fixed folders.
InstalledFontsHive::InstalledFontsHive(QStringList fontFolders, QString userFontFolder)
    : FFixedFolders(std::move(fontFolders)), FFixedUserFontFolder(QDir::cleanPath(userFontFolder))
{
    for (QString& folder : *FFixedFolders)
        folder = QDir::cleanPath(folder);
    if (!FFixedFolders->contains(FFixedUserFontFolder))
        FFixedFolders->prepend(FFixedUserFontFolder);
}

QString InstalledFontsHive::FontsKeyPath() { return kFontsKey; }
QString InstalledFontsHive::Type1KeyPath() { return kType1Key; }

QString InstalledFontsHive::UserFontFolder() const
{
    // FFixedFolders is set only by the two-argument constructor; the default one asks the places
    // on every call.
    return FFixedFolders ? FFixedUserFontFolder : QDir::cleanPath(places::UserFontFolder());
}

QStringList InstalledFontsHive::FontFolders() const
{
    return FFixedFolders ? *FFixedFolders : PersistentFontFolders();
}

QString InstalledFontsHive::LinkedFontsFolder() const
{
    return UserFontFolder() + QLatin1Char('/') + kLinkedFontsFolderName;
}

// Empty keys (the root) and every key that is a prefix of an installed-font key ending at a
// separator are Ancestor. "SOFTWARE\\Microsoft" gives "SOFTWARE\\Microsoft\\", a prefix of
// kFontsKey, so it is Ancestor; "SOFT" gives "SOFT\\", a prefix of neither, so it is None.
InstalledFontsHive::KeyKind InstalledFontsHive::KindOf(const QString& key)
{
    if (key.compare(kFontsKey, Qt::CaseInsensitive) == 0)
        return KeyKind::Fonts;
    if (key.compare(kType1Key, Qt::CaseInsensitive) == 0)
        return KeyKind::Type1;
    const QString below = key + QLatin1Char('\\');
    if (key.isEmpty() || kFontsKey.startsWith(below, Qt::CaseInsensitive) ||
        kType1Key.startsWith(below, Qt::CaseInsensitive))
        return KeyKind::Ancestor;
    return KeyKind::None;
}

const InstalledFontsListing& InstalledFontsHive::FreshListing()
{
    const QStringList folders = FontFolders();
    // Nothing the last walk saw has changed: walking again would list the same.
    if (FListing && folders == FListingFolders && FListing->Sources.Unchanged())
        return *FListing;
    // The scan gets the previous names through FKeptNames, so a listed location keeps its name;
    // afterwards FKeptNames is rebuilt from the new listing alone, which drops names of locations
    // that are gone.
    FListingFolders = folders;
    ClearShelvedFontReads();
    FListing = ScanInstalledFonts(folders, LinkedFontsFolder(), FNames, FKeptNames);
    FNames.DropUnused();
    FKeptNames.clear();
    for (const auto* values : {&FListing->Fonts, &FListing->Type1})
        for (const InstalledFontValue& value : *values)
            FKeptNames.insert(value.Location, {value.Name, value.OwnName, false});
    return *FListing;
}

const InstalledFontsListing& InstalledFontsHive::CurrentListing()
{
    // Scans only when no listing is kept, so queries between writes do not walk the folders.
    return FListing ? *FListing : FreshListing();
}

std::uint64_t InstalledFontsHive::FileReads()
{
    std::lock_guard guard(FMutex);
    return FNames.FileReads();
}

bool InstalledFontsHive::KeyExists(const QString& key)
{
    // Ancestors count as existing so that the path down to the font keys can be opened.
    return KindOf(key) != KeyKind::None;
}

void InstalledFontsHive::CreateKey(const QString& key)
{
    // Creating a key that exists does nothing.
    if (KindOf(key) == KeyKind::None)
        throw RegistryHiveError(QStringLiteral("Only the installed-font keys exist here; %1 cannot be created").arg(key));
}

bool InstalledFontsHive::DeleteKey(const QString& key)
{
    // False for a key that does not exist; any existing key throws.
    if (KindOf(key) == KeyKind::None)
        return false;
    throw RegistryHiveError(QStringLiteral("The installed-font key %1 cannot be deleted").arg(key));
}

QStringList InstalledFontsHive::ValueNames(const QString& key)
{
    const KeyKind kind = KindOf(key);
    if (kind != KeyKind::Fonts && kind != KeyKind::Type1)
        return {};
    std::lock_guard guard(FMutex);
    // Listing uses FreshListing, so names reflect the folders as they are now unless nothing the
    // last walk saw has changed.
    const InstalledFontsListing& listing = FreshListing();
    QStringList names;
    for (const InstalledFontValue& value : kind == KeyKind::Fonts ? listing.Fonts : listing.Type1)
        names.append(value.Name);
    return names;
}

std::optional<RegistryValue> InstalledFontsHive::QueryValue(const QString& key, const QString& name)
{
    const KeyKind kind = KindOf(key);
    if (kind != KeyKind::Fonts && kind != KeyKind::Type1)
        return std::nullopt;
    std::lock_guard guard(FMutex);
    const InstalledFontsListing& listing = CurrentListing();
    const InstalledFontValue* value = listing.Find(kind == KeyKind::Type1, name);
    if (!value)
        return std::nullopt;
    return kind == KeyKind::Fonts ? FontValueData(*value) : Type1ValueData(*value);
}

void InstalledFontsHive::SetValue(const QString& key, const QString& name, const RegistryValue& value)
{
    const KeyKind kind = KindOf(key);
    if (kind != KeyKind::Fonts && kind != KeyKind::Type1)
        throw RegistryHiveError(QStringLiteral("Only the installed-font keys hold values; %1 does not").arg(key));
    // Reset before the write so that a write that throws halfway still leaves no stale listing.
    std::lock_guard guard(FMutex);
    // Whatever happens, the next read looks at the folders again.
    FListing.reset();
    if (kind == KeyKind::Fonts)
        SetFontValue(name, value);
    else
        SetType1Value(name, value);
}

bool InstalledFontsHive::DeleteValue(const QString& key, const QString& name)
{
    const KeyKind kind = KindOf(key);
    if (kind != KeyKind::Fonts && kind != KeyKind::Type1)
        return false;
    std::lock_guard guard(FMutex);
    const InstalledFontsListing& listing = CurrentListing();
    const InstalledFontValue* found = listing.Find(kind == KeyKind::Type1, name);
    if (!found)
        return false;
    // Copied before the reset, since resetting FListing destroys the listing that found points
    // into.
    const InstalledFontValue value = *found;
    FListing.reset();
    return DeleteListedValue(value);
}

// "a.ttf" becomes the user font folder plus "/a.ttf"; "fonts/a.ttf" contains a separator but is
// relative and throws, as does an empty string.
QString InstalledFontsHive::ResolveStoredPath(const QString& stored) const
{
    // A bare file name names a file of the user font folder, the install target.
    const QString path = stored.contains(QLatin1Char('/')) ? stored : UserFontFolder() + QLatin1Char('/') + stored;
    if (stored.isEmpty() || !QDir::isAbsolutePath(path))
        throw RegistryHiveError(QStringLiteral("\"%1\" is not the full path of a font file").arg(stored));
    return QDir::cleanPath(path);
}

bool InstalledFontsHive::IsInsideFontFolder(const QString& file) const
{
    // Canonical paths make a folder reached through a symbolic link match; a file whose folder
    // does not exist gives an empty path and counts as outside.
    const QString folder = QFileInfo(FolderOf(file)).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    for (const QString& fontFolder : FontFolders()) {
        const QString canonical = QFileInfo(fontFolder).canonicalFilePath();
        // The appended "/" keeps "/usr/share/fonts2" from counting as inside "/usr/share/fonts".
        if (!canonical.isEmpty() && (folder == canonical || folder.startsWith(canonical + QLatin1Char('/'))))
            return true;
    }
    return false;
}

void InstalledFontsHive::SetFontValue(const QString& name, const RegistryValue& value)
{
    // An REG_EXPAND_SZ string is used as it stands.
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ)
        throw RegistryHiveError(QStringLiteral("The value %1 must be the path of a font file").arg(name));
    const QStringList strings = StringsOf(value);
    const QString file = ResolveStoredPath(strings.value(0));
    CheckFileExists(file);
    // Files already in a font folder are installed by their place: only the name is kept and that
    // folder rescanned.
    if (IsInsideFontFolder(file)) {
        KeepName(file, name);
        RescanFolderOf(file);
        return;
    }
    // Checked before PlaceFontLinks creates the folder; a new linked-fonts folder also changes the
    // user font folder, so that is rescanned too.
    const bool folderExisted = QFileInfo(LinkedFontsFolder()).isDir();
    const QStringList links = PlaceFontLinks(LinkedFontsFolder(), name, {file});
    // The single target's link is the first path returned.
    KeepName(links.front(), name);
    RescanFontconfigCache(LinkedFontsFolder());
    if (!folderExisted)
        RescanFontconfigCache(UserFontFolder());
}

void InstalledFontsHive::SetType1Value(const QString& name, const RegistryValue& value)
{
    const QStringList strings = StringsOf(value);
    // The first string is taken to be "T" and is not checked; at least one file must follow it.
    if (value.type != REG_MULTI_SZ || strings.size() < 2)
        throw RegistryHiveError(QStringLiteral("The value %1 must name a metrics and an outline file").arg(name));
    const QString metrics = ResolveStoredPath(strings.at(1));
    CheckFileExists(metrics);
    // An outline file without a metrics file is installed as a file of the Fonts key is.
    if (strings.size() == 2 && fontfile::IsType1OutlineFileName(EncodePath(metrics).toStdString())) {
        SetFontValue(name, RegistryValue{REG_SZ, TerminatedText(metrics)});
        return;
    }
    // Two strings whose file is not an outline file lack the outline file.
    if (strings.size() < 3)
        throw RegistryHiveError(QStringLiteral("The value %1 must name a metrics and an outline file").arg(name));
    const QString outline = ResolveStoredPath(strings.at(2));
    CheckFileExists(outline);
    // The name is kept on the metrics file, and each distinct folder of the two files is rescanned
    // once.
    if (IsInsideFontFolder(metrics) && IsInsideFontFolder(outline)) {
        KeepName(metrics, name);
        RescanFolderOf(metrics);
        if (FolderOf(outline) != FolderOf(metrics))
            RescanFolderOf(outline);
        return;
    }
    // Both files are linked side by side, so that the outline file is found beside the metrics.
    const bool folderExisted = QFileInfo(LinkedFontsFolder()).isDir();
    const QStringList links = PlaceFontLinks(LinkedFontsFolder(), name, {metrics, outline});
    // The metrics file is the first target, so the name goes to its link.
    KeepName(links.front(), name);
    RescanFontconfigCache(LinkedFontsFolder());
    if (!folderExisted)
        RescanFontconfigCache(UserFontFolder());
}

void InstalledFontsHive::KeepName(const QString& location, const QString& name)
{
    // A name another file holds is not taken from it.
    for (auto it = FKeptNames.cbegin(); it != FKeptNames.cend(); ++it)
        if (it.key() != location && it->Name.compare(name, Qt::CaseInsensitive) == 0)
            return;
    // An entry already at this location is replaced by the written name.
    FKeptNames.insert(location, {name, {}, true});
}

bool InstalledFontsHive::DeleteListedValue(const InstalledFontValue& value)
{
    QStringList links;
    if (value.IsLink)
        links.append(value.Location);
    if (value.OutlineIsLink)
        links.append(value.OutlineLocation);
    // Only the links of a value are removed, never the files they point at; each folder holding a
    // removed link is rescanned once.
    if (!links.isEmpty()) {
        for (const QString& link : links)
            RemoveFontLink(link);
        QStringList folders;
        for (const QString& link : links)
            folders.append(FolderOf(link));
        folders.removeDuplicates();
        for (const QString& folder : folders)
            RescanFontconfigCache(folder);
        return true;
    }
    // The file itself is what installs it: one in the install target goes when the caller
    // moves it away; anywhere else it is not this program's to remove.
    if (FolderOf(value.Location) == UserFontFolder())
        return true;
    throw RegistryHiveError(QStringLiteral("%1 is installed by its place in a font folder and cannot be uninstalled here")
                                .arg(value.Location));
}

bool InstalledFontsHive::IsInSystemFontFolder(const QString& file) const
{
    const QString folder = QFileInfo(FolderOf(QDir::cleanPath(file))).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    // Font folders inside the home or user font folder are skipped; a file counts only when it
    // lies in another font folder and not inside the user font folder. With font folders
    // /usr/share/fonts and ~/.local/share/fonts, /usr/share/fonts/x/a.ttf is true and
    // ~/.local/share/fonts/a.ttf is false.
    const QString home = QFileInfo(places::HomeFolder()).canonicalFilePath();
    const QString user = QFileInfo(UserFontFolder()).canonicalFilePath();
    const auto inside = [](const QString& path, const QString& parent) {
        return !parent.isEmpty() && (path == parent || path.startsWith(parent + QLatin1Char('/')));
    };
    for (const QString& fontFolder : FontFolders()) {
        const QString canonical = QFileInfo(fontFolder).canonicalFilePath();
        if (canonical.isEmpty() || inside(canonical, user) || inside(canonical, home))
            continue;
        if (inside(folder, canonical) && !inside(folder, user))
            return true;
    }
    return false;
}

bool InstalledFontsHive::RemoveDeadLinks(const QString& path)
{
    // The path is made absolute and cleaned so it can match either the link's own path or the
    // target text it stores.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString folder = LinkedFontsFolder();
    bool removed = false;
    std::lock_guard guard(FMutex);
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& entry : entries) {
        // exists() follows the link, so only links whose file is gone go on.
        if (!entry.isSymLink() || entry.exists())
            continue;
        const QString target = entry.symLinkTarget();
        if (QDir::cleanPath(entry.absoluteFilePath()) != clean && target != clean)
            continue;
        RemoveFontLink(entry.absoluteFilePath());
        removed = true;
    }
    // Only a removal discards the listing and rescans the folder.
    if (removed) {
        FListing.reset();
        RescanFontconfigCache(folder);
    }
    return removed;
}

namespace {

std::shared_ptr<InstalledFontsHive> InstalledView()
{
    // The cast gives null when another hive serves that root, which makes the free functions below
    // answer false.
    return std::dynamic_pointer_cast<InstalledFontsHive>(HiveForRoot(HKEY_LOCAL_MACHINE));
}

} // namespace

bool IsInSystemFontFolder(const QString& file)
{
    const auto hive = InstalledView();
    return hive && hive->IsInSystemFontFolder(file);
}

bool RemoveDeadInstalledLinks(const QString& path)
{
    const auto hive = InstalledView();
    return hive && hive->RemoveDeadLinks(path);
}

void InstallInstalledFontsHive()
{
    // The default constructor reads the folders fontconfig is configured with anew for each
    // listing.
    SetHiveForRoot(HKEY_LOCAL_MACHINE, std::make_shared<InstalledFontsHive>());
}

} // namespace platform
