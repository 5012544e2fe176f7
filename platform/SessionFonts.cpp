/*
 * Keeps a record of the session's loaded and unloaded fonts in the session folder and turns it
 * into fontconfig configuration. Every public change takes TSessionLock (a process-wide mutex plus
 * a lock file) and reads the record. It then edits additions (a per-file count and an optional
 * link in the session font folder) or rejections (installed paths to hide). Save writes the
 * record, the session fontconfig file and the conf.d include, then rescans the session font
 * folder. Files are matched by canonical path, so two paths to one file share a single addition.
 */
#include "SessionFonts.h"

#include "FileUnderOperation.h"
#include "Places.h"
#include "SessionFontsRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "platform/FontconfigHandles.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace platform {

namespace {

using TConfig = fc::TConfigOwner;

const FcChar8* Utf8(const QByteArray& text) { return reinterpret_cast<const FcChar8*>(text.constData()); }

QString RecordPath() { return places::SessionFolder() + QStringLiteral("/session-fonts.txt"); }

// Empty for a file that does not exist; callers treat an empty key as matching nothing.
QString CanonicalKey(const QString& file) { return QFileInfo(file).canonicalFilePath(); }

bool IsInside(const QString& path, const QString& folder)
{
    // The added separator keeps /a/fonts2/x from counting as inside /a/fonts, and the folder
    // itself is never inside.
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

// The session font folder as written and with its links resolved.
bool IsSessionPath(const QString& path)
{
    const QString folder = places::SessionFontFolder();
    // Both forms are checked because a path may arrive with or without the folder's links
    // resolved.
    return IsInside(path, folder) || IsInside(path, QFileInfo(folder).canonicalFilePath());
}

// The paths by which fontconfig knows an installed file: every font of a fresh configuration
// that is the file (itself or through a link) outside the session folder, and the file itself
// when it lies in a font folder.
QStringList InstalledPaths(const QString& file, const QString& key)
{
    QStringList paths;
    // A fresh configuration is loaded from disk, so the answer reflects what fontconfig knows now.
    const TConfig config(FcInitLoadConfigAndFonts());
    if (!config)
        return paths;
    if (FcFontSet* set = FcConfigGetFonts(config.get(), FcSetSystem)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* value = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &value) != FcResultMatch || !value)
                continue;
            const QString path = QString::fromUtf8(reinterpret_cast<const char*>(value));
            // Fonts seen only through the session folder are the program's own links and do not
            // count as installed.
            if (!IsSessionPath(path) && !paths.contains(path) && CanonicalKey(path) == key)
                paths << path;
        }
    }
    const fc::TStrListOwner dirs(FcConfigGetFontDirs(config.get()));
    const QString cleanFile = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    // FcStrListNext returns null at the end; a null list ends the loop at once.
    while (FcChar8* dir = dirs ? FcStrListNext(dirs.get()) : nullptr) {
        const QString folder = QString::fromUtf8(reinterpret_cast<const char*>(dir));
        if (IsSessionPath(folder + QLatin1Char('/')) || folder == places::SessionFontFolder())
            continue;
        const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
        // This also catches a file in a font folder that the font set did not list, compared both
        // as written and canonically.
        if ((IsInside(cleanFile, folder) || IsInside(key, canonicalFolder)) && !paths.contains(cleanFile))
            paths << cleanFile;
    }
    return paths;
}

// A free link name for file in the session font folder: its own name, else "name (1).ext", ...
QString FreeLinkPath(const QString& file)
{
    const QFileInfo info(file);
    const QString folder = places::SessionFontFolder();
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    constexpr int kMaxNumber = 10000;
    for (int number = 0; number < kMaxNumber; ++number) {
        // Example: with "Sans.ttf" taken the next names tried are "Sans (1).ttf" and "Sans
        // (2).ttf"; a file without a suffix gives "Name (1)".
        const QString name = number == 0 ? info.fileName() : QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(suffix);
        const QString path = folder + QLatin1Char('/') + name;
        // isSymLink catches a dangling link, which exists() reports as missing, so a dead link's
        // name is not reused.
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
            return path;
    }
    // After 10000 taken names the empty path makes Add give up.
    return {};
}

bool EnsureFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    // A created folder is owner-only; an existing folder keeps its permissions.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

bool WriteInclude()
{
    const QString path = TSessionFonts::IncludeFilePath();
    const QByteArray text = QStringLiteral(
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<!-- Quillmark: the fonts loaded and unloaded for the current login session. -->\n"
        "<fontconfig>\n"
        "  <include ignore_missing=\"yes\">%1</include>\n"
        "</fontconfig>\n").arg(TSessionFonts::SessionConfigPath().toHtmlEscaped()).toUtf8();
    QFile existing(path);
    // Unchanged content is not rewritten, leaving the conf.d file untouched when it already points
    // at the session file.
    if (existing.open(QIODevice::ReadOnly) && existing.read(1 << 16) == text)
        return true;
    existing.close();
    // The session path is HTML-escaped so that characters such as & keep the include valid XML.
    return EnsureFolder(QFileInfo(path).absolutePath()) && WriteFileAtomically(path, text);
}

// Brings fontconfig's cache of the session font folder up to date, so that a program started
// now sees the change without scanning the folder itself.
void RescanSessionFolder()
{
    const QString folder = places::SessionFontFolder();
    if (!QFileInfo(folder).isDir())
        return;
    const TConfig config(FcInitLoadConfig());
    if (!config)
        return;
    // Rescanning rewrites the folder's cache; the returned cache is only released.
    if (FcCache* cache = FcDirCacheRescan(Utf8(QFile::encodeName(folder)), config.get()))
        FcDirCacheUnload(cache);
}

bool Save(const TSessionRecord& record)
{
    // Steps run in order and the first failure answers false, skipping the rest; the rescan runs
    // only after every file was written.
    if (!EnsureFolder(places::SessionFolder()) || !record.Write(RecordPath()))
        return false;
    const QByteArray conf = record.FontconfigText(places::SessionFontFolder()).toUtf8();
    if (!WriteFileAtomically(TSessionFonts::SessionConfigPath(), conf) || !WriteInclude())
        return false;
    RescanSessionFolder();
    return true;
}

// One change at a time in this process, and one process at a time.
class TSessionLock {
public:
    TSessionLock()
        : FGuard(Mutex())
        , FFile(places::SessionFolder() + QStringLiteral("/session.lock"))
    {
        // Waits up to 10 s for another process. On timeout Locked() is false, and each caller
        // returns without changing anything.
        constexpr int kLockTimeoutMs = 10000;
        FLocked = EnsureFolder(places::SessionFolder()) && FFile.tryLock(kLockTimeoutMs);
    }
    bool Locked() const { return FLocked; }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    std::lock_guard<std::mutex> FGuard;
    QLockFile FFile;
    bool FLocked = false;
};

// The addition that path names: by the canonical path of its file, the path it was added by,
// or its link.
bool Names(const TSessionAddition& addition, const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString key = CanonicalKey(path);
    // Example: an addition with Key /home/u/f/A.ttf, File /home/u/dl/A.ttf and a Link in the
    // session font folder is named by any of the three.
    return (!key.isEmpty() && addition.Key == key) || addition.File == clean || (!addition.Link.isEmpty() && addition.Link == clean);
}

} // namespace

bool TSessionFonts::Holds(const QString& file)
{
    if (file.isEmpty())
        return false;
    const TSessionLock lock;
    if (!lock.Locked())
        return false;
    const TSessionRecord record = TSessionRecord::Read(RecordPath());
    return std::any_of(record.Additions.begin(), record.Additions.end(),
                       [&](const TSessionAddition& addition) { return Names(addition, file); });
}

bool TSessionFonts::RemoveDeadLinks(const QString& path)
{
    if (path.isEmpty())
        return false;
    const TSessionLock lock;
    if (!lock.Locked())
        return false;
    TSessionRecord record = TSessionRecord::Read(RecordPath());
    bool removed = false;
    for (auto it = record.Additions.begin(); it != record.Additions.end();) {
        // Only additions whose recorded file is gone qualify, so a live addition named by path is
        // kept.
        const bool dead = !QFileInfo::exists(it->File) && Names(*it, path);
        if (!dead) {
            ++it;
            continue;
        }
        if (!it->Link.isEmpty())
            QFile::remove(it->Link);
        it = record.Additions.erase(it);
        removed = true;
    }
    // Nothing is written when nothing was removed.
    return removed && Save(record);
}

QString TSessionFonts::IncludeFilePath()
{
    return places::XdgConfigHome() + QStringLiteral("/fontconfig/conf.d/90-quillmark-session.conf");
}

QString TSessionFonts::SessionConfigPath() { return places::SessionFolder() + QStringLiteral("/fonts.conf"); }

int TSessionFonts::FaceCountOf(const QString& file)
{
    const fc::TFontSetOwner set(FcFontSetCreate());
    if (!set)
        return 0;
    int count = 0;
    // Face index -1 as unsigned asks for every face in the file, each member of a collection
    // included.
    FcFreeTypeQueryAll(Utf8(QFile::encodeName(file)), static_cast<unsigned>(-1), nullptr, &count, set.get());
    return set->nfont;
}

int TSessionFonts::Add(const QStringList& files)
{
    if (files.isEmpty())
        return 0;
    int faces = 0;
    for (const QString& file : files) {
        // One missing file or file under operation rejects the whole list before the lock is
        // taken.
        if (IsFileUnderOperation(file) || !QFileInfo(file).isFile())
            return 0;
        faces += FaceCountOf(file);
    }
    if (faces == 0)
        return 0;

    const TSessionLock lock;
    if (!lock.Locked())
        return 0;
    TSessionRecord record = TSessionRecord::Read(RecordPath());
    for (const QString& file : files) {
        const QString key = CanonicalKey(file);
        // A file rejected by an earlier Remove is made active by dropping its rejection; no
        // addition or link is created for it.
        if (record.RemoveRejections(key))
            continue;  // an installed file unloaded earlier is active again
        if (TSessionAddition* addition = record.FindAddition(key)) {
            // Adding the same file again only raises the count, so each Remove undoes one Add.
            ++addition->Count;
            continue;
        }
        TSessionAddition addition;
        addition.Key = key;
        addition.File = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
        addition.Count = 1;
        // Only files fontconfig does not already know get a link; an installed file is recorded
        // with a count but no link.
        if (InstalledPaths(file, key).isEmpty()) {
            if (!EnsureFolder(places::SessionFontFolder()))
                return 0;
            addition.Link = FreeLinkPath(file);
            if (addition.Link.isEmpty() || !QFile::link(addition.File, addition.Link))
                return 0;
        }
        record.Additions.push_back(addition);
    }
    // The answer is the faces of all the files, those only counted up included.
    return Save(record) ? faces : 0;
}

bool TSessionFonts::Remove(const QStringList& files)
{
    if (files.isEmpty())
        return false;
    const TSessionLock lock;
    if (!lock.Locked())
        return false;
    TSessionRecord record = TSessionRecord::Read(RecordPath());
    bool removed = false;
    for (const QString& file : files) {
        const QString key = CanonicalKey(file);
        if (key.isEmpty())
            continue;
        if (TSessionAddition* addition = record.FindAddition(key)) {
            if (--addition->Count <= 0) {
                if (!addition->Link.isEmpty())
                    QFile::remove(addition->Link);
                record.RemoveAddition(key);
            }
            removed = true;
        } else if (!record.IsRejected(key)) {
            const QStringList paths = InstalledPaths(file, key);
            for (const QString& path : paths)
                record.Rejections.push_back({key, path});
            // A file that is neither added nor installed leaves removed unchanged.
            removed = removed || !paths.isEmpty();
        }
    }
    return removed && Save(record);
}

} // namespace platform
