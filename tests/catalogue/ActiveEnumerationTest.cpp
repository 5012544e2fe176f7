// The active enumeration in the isolated environment: font files placed in the user font
// folder (installed) and loaded for the session between runs, and what each run hands over.

#include "CatalogueTestFonts.h"
#include "IsolatedEnvironment.h"

#include "catalogue/ActiveFontsThreadExUnit.h"
#include "catalogue/FontEnumBatches.h"
#include "catalogue/FontFamily.h"
#include "catalogue/FontFamilyList.h"
#include "catalogue/GlobalFontManagerUnit.h"
#include "platform/FontDirs.h"
#include "platform/InstalledFontsHive.h"
#include "platform/Places.h"
#include "platform/Registry.h"
#include "platform/SessionFonts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace catalogue;

// The order of the values matters: ExpectHandOverOrder compares them as integers, so a face's
// reports must go Removed, then Added, then Changed.
enum class TBatchKind { Removed, Added, Changed };

struct TReportedFace {
    TBatchKind Kind;
    int Batch;  // the number of the hand-over in the run
    QString FullName;
    // The raw status bits of the item, compared with combinations of FontStatus values.
    std::uint8_t Flags;
    QString File;
    QString StatusText;
};

// Began and Ended come from the enumeration callbacks. Finished is set only by OnFinished, and
// Completed is the value it passed.
struct TRunResult {
    std::vector<TReportedFace> Faces;
    bool Finished = false;
    bool Completed = false;
    bool Began = false;
    bool Ended = false;
    QStringList Errors;

    // Case-insensitive match on the whole name, over all hand-overs in the order they arrived.
    std::vector<TReportedFace> Of(const QString& fullName) const
    {
        std::vector<TReportedFace> found;
        for (const TReportedFace& face : Faces)
            if (face.FullName.compare(fullName, Qt::CaseInsensitive) == 0)
                found.push_back(face);
        return found;
    }
    // Case-sensitive prefix match. An empty prefix takes every face of the kind, and "QmEnuA Sans"
    // matches both "QmEnuA Sans" and "QmEnuA Sans Bold".
    std::vector<TReportedFace> OfKind(TBatchKind kind, const QString& prefix) const
    {
        std::vector<TReportedFace> found;
        for (const TReportedFace& face : Faces)
            if (face.Kind == kind && face.FullName.startsWith(prefix))
                found.push_back(face);
        return found;
    }
};

QString UserFontFolder()
{
    return QString::fromStdString(qmtest::IsolatedEnvironment::Global().UserFontFolder());
}

QString ScratchFolder(const QString& name)
{
    const QString folder = QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QLatin1Char('/') + name;
    QDir().mkpath(folder);
    return folder;
}

// A copy of a DejaVu font whose names say "tag" instead of "DejaVu" (six letters), so that
// its faces are not confused with the system's own copy. The readers and fontconfig ignore
// the table checksums.
QByteArray RenamedFontBytes(const QString& source, const QString& tag)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = in.readAll();
    // The tag must be as long as "DejaVu". Replacing bytes with the same number of bytes keeps
    // every offset in the file pointing at the same data.
    const QByteArray from = QByteArrayLiteral("DejaVu");
    const QByteArray to = tag.toLatin1();
    bytes.replace(from, to);
    QByteArray wideFrom;
    QByteArray wideTo;
    // Builds the two-byte big-endian form used in a font's name table: a zero byte before each
    // letter.
    for (int i = 0; i < from.size(); ++i) {
        wideFrom.append('\0').append(from.at(i));
        wideTo.append('\0').append(to.at(i));
    }
    bytes.replace(wideFrom, wideTo);
    return bytes;
}

// Returns the target path, or an empty string on any failure, which callers test with isEmpty.
QString RenamedFont(const QString& source, const QString& tag, const QString& target)
{
    const QByteArray bytes = RenamedFontBytes(source, tag);
    if (bytes.isEmpty())
        return {};
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {};
    return target;
}

// One run of the enumeration; the test's event loop serves its hand-overs.
TRunResult RunEnumeration(TActiveEnumerationState& state, bool forget = false)
{
    TRunResult result;
    // SetFreeOnTerminate(false) keeps the thread object owned by the unique_ptr, so isFinished and
    // wait can still be called after the run ends.
    auto thread = std::make_unique<TActiveFontsThreadEx>(state);
    thread->SetFreeOnTerminate(false);
    // With forget, every active face is reported again, as on a first run. Without it, only the
    // differences from the previous run with this state are handed over.
    if (forget)
        thread->ForgetPreviousEnumeration();
    // One counter for all three kinds, so batch numbers are unique in the run and show the order
    // of the hand-overs.
    int batch = 0;
    const auto recorder = [&](TBatchKind kind) {
        // kind is copied because it is a parameter of the outer lambda and ends when that lambda
        // returns. The rest is captured by reference to locals that live until the thread has been
        // waited for.
        return [&, kind](TFontItems& items, bool&, TBaseFontsThreadEx&) {
            ++batch;
            for (const auto& item : items)
                result.Faces.push_back({kind, batch, item->FullName(), item->StatusFlags(), item->FontFile(),
                                        item->StatusText()});
        };
    };
    thread->OnRemoved = recorder(TBatchKind::Removed);
    thread->OnAdded = recorder(TBatchKind::Added);
    thread->OnChanged = recorder(TBatchKind::Changed);
    thread->OnError = [&](const QString& text, TBaseFontsThreadEx&) { result.Errors << text; };
    thread->OnFinished = [&](TBaseFontsThreadEx&, bool completed) {
        result.Finished = true;
        result.Completed = completed;
    };
    thread->OnEnumerationBegins = [&](TActiveFontsThreadEx&) { result.Began = true; };
    thread->OnEnumerationEnds = [&](TActiveFontsThreadEx&) { result.Ended = true; };
    thread->Resume();
    // The callbacks run in this thread only as events are processed, so the loop serves them every
    // 20 ms until the run ends.
    while (!thread->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Joins the thread before the unique_ptr deletes it.
    thread->wait();
    return result;
}

// One run whose batches are applied to a catalogue, as the main window applies them.
void RunIntoCatalogue(TActiveEnumerationState& state, TActiveCatalogueBatches& batches, bool forget)
{
    TActiveFontsThreadEx thread(state);
    // The thread lives on the stack here, so it must not free itself.
    thread.SetFreeOnTerminate(false);
    if (forget)
        thread.ForgetPreviousEnumeration();
    // Each hand-over is applied at once and in the order sent, which is what the catalogue tests
    // rely on.
    thread.OnRemoved = [&](TFontItems& items, bool&, TBaseFontsThreadEx&) { batches.ApplyRemoved(items); };
    thread.OnAdded = [&](TFontItems& items, bool&, TBaseFontsThreadEx&) { batches.ApplyAdded(items); };
    thread.OnChanged = [&](TFontItems& items, bool&, TBaseFontsThreadEx&) { batches.ApplyChanged(items); };
    thread.Resume();
    while (!thread.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    thread.wait();
}

// Every face's reports keep the order removed, added, changed.
void ExpectHandOverOrder(const TRunResult& run)
{
    for (const TReportedFace& face : run.Faces) {
        int lastKind = -1;
        int lastBatch = 0;
        for (const TReportedFace& report : run.Of(face.FullName)) {
            // The kind is compared only when the batch changes, so several items of one batch are
            // not counted twice. lastKind starts at -1, so the first report passes. Removed in
            // batch 1, then Added in batch 2, gives 0 then 1 and passes; the reverse fails.
            if (report.Batch != lastBatch) {
                EXPECT_GE(static_cast<int>(report.Kind), lastKind) << face.FullName.toStdString();
                lastKind = static_cast<int>(report.Kind);
                lastBatch = report.Batch;
            }
        }
    }
}

class ActiveEnumeration : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test here needs both DejaVu files as sources for its renamed copies.
        if (!QFileInfo::exists(cataloguetest::DejaVuSans()) || !QFileInfo::exists(cataloguetest::DejaVuSansBold()))
            GTEST_SKIP() << "the DejaVu fonts are not installed";
        // The user font folder and the session folder are emptied so that faces of an earlier test
        // cannot appear.
        QDir(UserFontFolder()).removeRecursively();
        QDir().mkpath(UserFontFolder());
        QDir(platform::places::SessionFolder()).removeRecursively();
        // The installed-font view of the user font folder alone.
        platform::SetHiveForRoot(platform::HKEY_LOCAL_MACHINE,
                                 std::make_shared<platform::InstalledFontsHive>(QStringList{UserFontFolder()},
                                                                                UserFontFolder()));
    }
    // The hive is reset and the folders are emptied again so that later tests see neither this
    // view nor these files.
    void TearDown() override
    {
        platform::SetHiveForRoot(platform::HKEY_LOCAL_MACHINE, nullptr);
        QDir(UserFontFolder()).removeRecursively();
        QDir(platform::places::SessionFolder()).removeRecursively();
    }

    QString Installed(const QString& source, const QString& tag, const QString& name)
    {
        return RenamedFont(source, tag, UserFontFolder() + QLatin1Char('/') + name);
    }

    // Shared by all runs within one test, so a later run is measured against the earlier ones.
    // gtest makes a new fixture for each test, so each test starts with a fresh state.
    TActiveEnumerationState FState;
};

TEST_F(ActiveEnumeration, FirstRunReportsEveryFaceAsAdded)
{
    const QString regular = Installed(cataloguetest::DejaVuSans(), QStringLiteral("QmEnuA"), QStringLiteral("a.ttf"));
    const QString bold = Installed(cataloguetest::DejaVuSansBold(), QStringLiteral("QmEnuA"), QStringLiteral("ab.ttf"));
    ASSERT_FALSE(regular.isEmpty());
    ASSERT_FALSE(bold.isEmpty());

    // The first run uses forget so that every face, including the system's own, is reported as
    // added.
    const TRunResult run = RunEnumeration(FState, true);
    EXPECT_TRUE(run.Began);
    EXPECT_TRUE(run.Ended);
    ASSERT_TRUE(run.Finished);
    EXPECT_TRUE(run.Completed);
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.join(QLatin1Char('\n')).toStdString();

    const auto added = run.OfKind(TBatchKind::Added, QStringLiteral("QmEnuA Sans"));
    ASSERT_EQ(added.size(), 2u);
    for (const TReportedFace& face : added) {
        EXPECT_EQ(face.Flags, FontStatus::Loaded | FontStatus::Installed) << face.FullName.toStdString();
        EXPECT_EQ(face.StatusText, QStringLiteral("Installed"));
        EXPECT_TRUE(face.File == regular || face.File == bold);
    }
    EXPECT_TRUE(run.OfKind(TBatchKind::Changed, QString()).empty());
    // The system's own faces arrive too, as loaded.
    EXPECT_FALSE(run.OfKind(TBatchKind::Added, QStringLiteral("DejaVu Sans")).empty());
    ExpectHandOverOrder(run);

    // Nothing changed: the next run hands nothing over.
    const TRunResult again = RunEnumeration(FState);
    EXPECT_TRUE(again.Completed);
    EXPECT_TRUE(again.Faces.empty());
}

TEST_F(ActiveEnumeration, ASessionFontArrivesLoadedWithoutFile)
{
    // A baseline run, so the next run reports only the session font.
    RunEnumeration(FState, true);
    const QString file = RenamedFont(cataloguetest::DejaVuSans(), QStringLiteral("QmEnuB"),
                                     ScratchFolder(QStringLiteral("session")) + QStringLiteral("/b.ttf"));
    // The file lies in scratch, outside the user font folder, so the face is loaded but not
    // installed and has no file.
    ASSERT_GT(platform::TSessionFonts::Add({file}), 0);

    const TRunResult run = RunEnumeration(FState);
    const auto faces = run.Of(QStringLiteral("QmEnuB Sans"));
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].Kind, TBatchKind::Added);
    // Whether the engine can draw it is the details' business; the status is loaded alone.
    EXPECT_EQ(faces[0].Flags & ~FontStatus::NotDisplayable, FontStatus::Loaded);
    EXPECT_TRUE(faces[0].File.isEmpty());

    // Unloaded again: removed.
    ASSERT_TRUE(platform::TSessionFonts::Remove({file}));
    const TRunResult after = RunEnumeration(FState);
    const auto gone = after.Of(QStringLiteral("QmEnuB Sans"));
    ASSERT_EQ(gone.size(), 1u);
    // Unloading gives exactly one report for the face, and it is a removal.
    EXPECT_EQ(gone[0].Kind, TBatchKind::Removed);
}

TEST_F(ActiveEnumeration, ReplacingARegisteredFileIsOneChangedFace)
{
    const QString first = Installed(cataloguetest::DejaVuSans(), QStringLiteral("QmEnuC"), QStringLiteral("c1.ttf"));
    ASSERT_FALSE(first.isEmpty());
    RunEnumeration(FState, true);

    // The new file has the same names, so the face is expected as a single change with the new
    // path, not as a removal and an addition.
    ASSERT_TRUE(QFile::remove(first));
    const QString second = Installed(cataloguetest::DejaVuSans(), QStringLiteral("QmEnuC"), QStringLiteral("c2.ttf"));
    const TRunResult run = RunEnumeration(FState);
    const auto faces = run.Of(QStringLiteral("QmEnuC Sans"));
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].Kind, TBatchKind::Changed);
    EXPECT_EQ(faces[0].File, second);
    EXPECT_EQ(faces[0].Flags, FontStatus::Loaded | FontStatus::Installed);
}

// A full run takes what earlier runs read from files whose stamps still hold; a file written
// in place (same size, its modification time put back), replaced by another renamed over it
// (same size and time), removed or added since must be read again.
TEST_F(ActiveEnumeration, AFullRunReadsAgainWhatChangedSinceTheLastRun)
{
    // Backdated files are older than the one-second rule below, so the first run may keep what it
    // read.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Returns false if the file cannot be opened or its time cannot be set.
    const auto backdate = [&](const QString& path) {
        QFile handle(path);
        return handle.open(QIODevice::ReadWrite) && handle.setFileTime(hourAgo, QFileDevice::FileModificationTime);
    };
    const auto bytesOf = [](const QString& tag) { return RenamedFontBytes(cataloguetest::DejaVuSans(), tag); };
    struct TCase {
        const char* Name;
        QString Before;  // the tag of the face before the change; empty: no file yet
        QString After;   // and after it; empty: no file any more
        std::function<bool(const QString& path, const QString& after)> Change;
    };
    // Each case keeps one file, kept-i.ttf. In the in-place and replaced cases all tags have six
    // letters, so the size is unchanged and size and time alone cannot show the change.
    const std::vector<TCase> cases = {
        {"unchanged", QStringLiteral("QmKpUa"), QStringLiteral("QmKpUa"), nullptr},
        {"written in place, same size and modification time", QStringLiteral("QmKpIa"), QStringLiteral("QmKpIb"),
         [&](const QString& path, const QString& after) {
             // ReadWrite does not truncate; the write covers every byte because both versions have
             // the same length.
             QFile handle(path);
             const QByteArray bytes = bytesOf(after);
             return handle.open(QIODevice::ReadWrite) && handle.write(bytes) == bytes.size()
                    && handle.setFileTime(hourAgo, QFileDevice::FileModificationTime);
         }},
        {"replaced by a file of the same size and time", QStringLiteral("QmKpRa"), QStringLiteral("QmKpRb"),
         [&](const QString& path, const QString& after) {
             // Written elsewhere, backdated, then renamed over the path: a different file with the
             // same size and time.
             const QString other = ScratchFolder(QStringLiteral("kept-other")) + QStringLiteral("/next.ttf");
             QFile handle(other);
             const QByteArray bytes = bytesOf(after);
             if (!handle.open(QIODevice::WriteOnly) || handle.write(bytes) != bytes.size())
                 return false;
             handle.close();
             std::error_code error;
             return backdate(other)
                    && (std::filesystem::rename(other.toStdString(), path.toStdString(), error), !error);
         }},
        {"removed", QStringLiteral("QmKpDa"), QString(), [](const QString& path, const QString&) {
             return QFile::remove(path);
         }},
        {"added", QString(), QStringLiteral("QmKpNb"), [&](const QString& path, const QString& after) {
             return !RenamedFont(cataloguetest::DejaVuSans(), after, path).isEmpty() && backdate(path);
         }},
    };
    // The index of the case names its file: kept-0.ttf to kept-4.ttf.
    const auto fileOf = [](std::size_t i) { return UserFontFolder() + QStringLiteral("/kept-%1.ttf").arg(i); };
    // The added case has no file before the changes.
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (!cases[i].Before.isEmpty())
            ASSERT_TRUE(!RenamedFont(cataloguetest::DejaVuSans(), cases[i].Before, fileOf(i)).isEmpty() && backdate(fileOf(i)))
                << cases[i].Name;
    // Lets fontconfig see the new files before the first run.
    ASSERT_TRUE(platform::RescanFontconfigCache(UserFontFolder()));
    // Files changed less than a second before are never kept: their times could hide the next change.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // The names reported for file i in any hand-over except a removal, joined with ", ". A face
    // reported twice shows as "X Sans, X Sans" and fails the comparison.
    const auto namesFrom = [&](const TRunResult& run, std::size_t i) {
        QStringList names;
        for (const TReportedFace& face : run.Faces)
            if (face.File == fileOf(i) && face.Kind != TBatchKind::Removed)
                names << face.FullName;
        return names.join(QStringLiteral(", ")).toStdString();
    };
    const auto expectNames = [&](const TRunResult& run, bool after, const char* when) {
        ASSERT_TRUE(run.Completed) << when;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const QString& tag = after ? cases[i].After : cases[i].Before;
            // An empty tag expects no name at all, as for the removed case after the changes.
            const std::string expected = tag.isEmpty() ? std::string() : (tag + QStringLiteral(" Sans")).toStdString();
            EXPECT_EQ(namesFrom(run, i), expected) << cases[i].Name << ", " << when;
        }
    };
    // The second run takes what the first kept.
    expectNames(RunEnumeration(FState, true), false, "first run");
    // The second run also uses forget, so every kept face is reported again and can be compared by
    // name.
    expectNames(RunEnumeration(FState, true), false, "second run");

    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i].Change)
            ASSERT_TRUE(cases[i].Change(fileOf(i), cases[i].After)) << cases[i].Name;
    // The cache is rescanned once more so fontconfig sees the changed, removed and added files.
    ASSERT_TRUE(platform::RescanFontconfigCache(UserFontFolder()));
    expectNames(RunEnumeration(FState, true), true, "after the changes");
}

TEST_F(ActiveEnumeration, RemovingAFamilyRemovesAllItsFacesInOneRun)
{
    Installed(cataloguetest::DejaVuSans(), QStringLiteral("QmEnuD"), QStringLiteral("d.ttf"));
    Installed(cataloguetest::DejaVuSansBold(), QStringLiteral("QmEnuD"), QStringLiteral("db.ttf"));
    RunEnumeration(FState, true);

    // The whole folder is emptied, so both faces of the family vanish before the same run.
    QDir(UserFontFolder()).removeRecursively();
    QDir().mkpath(UserFontFolder());
    const TRunResult run = RunEnumeration(FState);
    EXPECT_EQ(run.OfKind(TBatchKind::Removed, QStringLiteral("QmEnuD Sans")).size() > 0, true);
    EXPECT_TRUE(run.OfKind(TBatchKind::Added, QStringLiteral("QmEnuD")).empty());
    EXPECT_TRUE(run.OfKind(TBatchKind::Changed, QStringLiteral("QmEnuD")).empty());
    QStringList removedNames;
    for (const TReportedFace& face : run.OfKind(TBatchKind::Removed, QStringLiteral("QmEnuD")))
        removedNames << face.FullName;
    EXPECT_TRUE(removedNames.contains(QStringLiteral("QmEnuD Sans")));
    EXPECT_TRUE(removedNames.contains(QStringLiteral("QmEnuD Sans Bold")));

    // Applied to a catalogue, the family is gone.
    EXPECT_EQ(FState.Faces.Find(QStringLiteral("QmEnuD Sans")), nullptr);
}

TEST_F(ActiveEnumeration, AppliedBatchesLeaveOneFacePerActiveFace)
{
    const QString file = Installed(cataloguetest::DejaVuSans(), QStringLiteral("QmEnuE"), QStringLiteral("e.ttf"));
    TFontFamilyList catalogue;
    // The batches apply each hand-over to this catalogue, built with a default cache.
    TActiveCatalogueBatches batches(catalogue, TActiveCatalogueCache{});
    const auto run = [&](bool forget) { RunIntoCatalogue(FState, batches, forget); };
    run(true);
    TFontFamilyItem* family = catalogue.FindFamily(QStringLiteral("QmEnuE Sans"));
    ASSERT_NE(family, nullptr);
    ASSERT_EQ(family->Count(), 1);
    EXPECT_EQ(family->Item(0)->FontFile(), file);

    // Replaced by a file elsewhere and loaded for the session only: removed, then added
    // again without a file.
    ASSERT_TRUE(QFile::remove(file));
    const QString loaded = RenamedFont(cataloguetest::DejaVuSans(), QStringLiteral("QmEnuE"),
                                       ScratchFolder(QStringLiteral("session-e")) + QStringLiteral("/e.ttf"));
    ASSERT_GT(platform::TSessionFonts::Add({loaded}), 0);
    run(false);
    family = catalogue.FindFamily(QStringLiteral("QmEnuE Sans"));
    ASSERT_NE(family, nullptr);
    ASSERT_EQ(family->Count(), 1);
    EXPECT_TRUE(family->Item(0)->FontFile().isEmpty());
    // NotDisplayable is masked out because it depends on the engine, not on the status.
    EXPECT_EQ(family->Item(0)->StatusFlags() & ~FontStatus::NotDisplayable, FontStatus::Loaded);
}

TEST_F(ActiveEnumeration, AStoppedRunDeliversNothingMore)
{
    auto thread = std::make_unique<TActiveFontsThreadEx>(FState);
    thread->SetFreeOnTerminate(true);  // Stop turns it off
    thread->ForgetPreviousEnumeration();
    // Flags set by the callbacks, read after the stop.
    bool began = false;
    bool ended = false;
    bool finished = false;
    bool stopped = false;
    int batchesAfterStop = 0;
    const auto counter = [&](TFontItems&, bool&, TBaseFontsThreadEx&) { batchesAfterStop += stopped ? 1 : 0; };
    thread->OnAdded = counter;
    thread->OnRemoved = counter;
    thread->OnChanged = counter;
    thread->OnEnumerationBegins = [&](TActiveFontsThreadEx&) { began = true; };
    thread->OnEnumerationEnds = [&](TActiveFontsThreadEx&) { ended = true; };
    thread->OnFinished = [&](TBaseFontsThreadEx&, bool) { finished = true; };
    thread->Resume();
    // Spins every 5 ms until the enumeration has begun, so the stop falls inside a run.
    while (!began)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Set before Stop, so any batch that arrives from now on is counted.
    stopped = true;
    thread->Stop();
    // Stop returns only once the thread has finished, and the run counts as not completed.
    EXPECT_TRUE(thread->isFinished());
    EXPECT_FALSE(thread->Completed());
    EXPECT_TRUE(ended);      // the selected font is reactivated
    EXPECT_FALSE(finished);  // detached by the stop
    EXPECT_EQ(batchesAfterStop, 0);
    // The unique_ptr still deletes the thread. The last processEvents handles whatever the stop
    // left queued while this test is still running.
    thread.reset();
    QCoreApplication::processEvents();
}

TEST_F(ActiveEnumeration, AMissingType1OutlineFileIsNotAdded)
{
    // Without any Fonts key values the run still completes; the view has no Type 1 pairs.
    const TRunResult run = RunEnumeration(FState, true);
    EXPECT_TRUE(run.Completed);
    // The files list of the state stays empty.
    EXPECT_EQ(FState.Files.Count(), 0);
}

TEST_F(ActiveEnumeration, AFaceTheSystemNamesOtherwiseIsMatchedWithItsFile)
{
    // The system calls this family "TeX Gyre Cursor"; the file's own legacy names say
    // "TeXGyreCursor".
    const QString source = QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyrecursor-regular.otf");
    if (!QFileInfo::exists(source))
        GTEST_SKIP() << "the TeX Gyre fonts are not installed";
    const QString file = UserFontFolder() + QStringLiteral("/cursor.otf");
    // The copy goes into the user font folder, so it counts as installed.
    ASSERT_TRUE(QFile::copy(source, file));
    // The folder was made afresh within the second: fontconfig would trust its old cache.
    ASSERT_TRUE(platform::RescanFontconfigCache(UserFontFolder()));

    const TRunResult run = RunEnumeration(FState, true);
    ASSERT_TRUE(run.Completed);
    std::vector<TReportedFace> ofFile;
    for (const TReportedFace& face : run.Faces)
        if (face.File == file)
            ofFile.push_back(face);
    // Exactly one face for the file, added and installed. No second face under the name the system
    // uses.
    ASSERT_EQ(ofFile.size(), 1u);
    EXPECT_EQ(ofFile[0].Kind, TBatchKind::Added);
    EXPECT_EQ(ofFile[0].Flags, FontStatus::Loaded | FontStatus::Installed);
    EXPECT_EQ(ofFile[0].StatusText, QStringLiteral("Installed"));
}

// A copy of a Type 1 file whose names say "Qm59" instead of "C059"; in an outline file only
// the clear text before the encrypted part is changed.
QString RenamedType1File(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = in.readAll();
    // A metrics file (starting with StartFontMetrics) is changed throughout. An outline file is
    // changed only before "eexec", and one without "eexec" gives an empty result.
    const qsizetype clearText = bytes.startsWith("StartFontMetrics") ? bytes.size() : bytes.indexOf("eexec");
    if (clearText < 0)
        return {};
    // "C059" and "Qm59" both have four bytes, so the size of the file does not change.
    bytes = bytes.left(clearText).replace("C059", "Qm59") + bytes.mid(clearText);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {};
    return target;
}

TEST_F(ActiveEnumeration, AType1FaceFoundInItsOutlineFileIsMatchedWithItsMetricsFile)
{
    // The system finds the face in the outline file and calls it "Qm59 Roman"; the metrics
    // file, the first file of the pair, calls it "Qm59-Roman".
    const QString source = QStringLiteral("/usr/share/fonts/type1/urw-base35/C059-Roman");
    if (!QFileInfo::exists(source + ".afm") || !QFileInfo::exists(source + ".t1"))
        GTEST_SKIP() << "fonts-urw-base35 is not installed";
    const QString metrics = RenamedType1File(source + ".afm", UserFontFolder() + QStringLiteral("/qm59.afm"));
    const QString outline = RenamedType1File(source + ".t1", UserFontFolder() + QStringLiteral("/qm59.t1"));
    ASSERT_FALSE(metrics.isEmpty());
    ASSERT_FALSE(outline.isEmpty());
    ASSERT_TRUE(platform::RescanFontconfigCache(UserFontFolder()));

    const TRunResult run = RunEnumeration(FState, true);
    ASSERT_TRUE(run.Completed);
    std::vector<TReportedFace> ofFile;
    for (const TReportedFace& face : run.Faces)
        if (face.File == metrics)
            ofFile.push_back(face);
    ASSERT_EQ(ofFile.size(), 1u);
    EXPECT_EQ(ofFile[0].Kind, TBatchKind::Added);
    // The name comes from the metrics file, not from the system's name for the outline.
    EXPECT_EQ(ofFile[0].FullName, QStringLiteral("Qm59-Roman"));
    EXPECT_EQ(ofFile[0].Flags, FontStatus::Loaded | FontStatus::Installed);
    EXPECT_EQ(ofFile[0].StatusText, QStringLiteral("Installed"));
    // Nothing of the family is left loaded without its file.
    EXPECT_TRUE(run.Of(QStringLiteral("Qm59 Roman")).empty());
    const TFontFileItem* file = FState.Files.Find(metrics);
    ASSERT_NE(file, nullptr);
    // The state pairs the metrics file with the renamed outline file.
    EXPECT_EQ(file->SecondFile(), outline);
}

TEST_F(ActiveEnumeration, TheFontCacheGivesALoadedFontItsFileAcrossRestarts)
{
    // The cache file is removed first so the first manager starts with an empty cache.
    const QString cacheFile = ScratchFolder(QStringLiteral("cache-g")) + QStringLiteral("/fontcache.dat");
    QFile::remove(cacheFile);
    const QString file = RenamedFont(cataloguetest::DejaVuSans(), QStringLiteral("QmEnuG"),
                                     ScratchFolder(QStringLiteral("session-g")) + QStringLiteral("/g.ttf"));
    ASSERT_GT(platform::TSessionFonts::Add({file}), 0);
    // Returns null unless the family exists and holds exactly one face.
    const auto findFace = [](const TFontFamilyList& catalogue) -> TFontItem* {
        const TFontFamilyItem* family = catalogue.FindFamily(QStringLiteral("QmEnuG Sans"));
        return family && family->Count() == 1 ? family->Item(0) : nullptr;
    };

    {
        TGlobalFontManagerScope program(cacheFile);
        TFontFamilyList catalogue;
        // The catalogue is declared after the manager and destroyed first, so the index is cleared
        // before the block ends.
        program.Manager().SetActiveIndex(&catalogue);
        TActiveCatalogueBatches batches(catalogue);
        RunIntoCatalogue(FState, batches, true);
        TFontItem* face = findFace(catalogue);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->FontFile().isEmpty()) << "the session holds it, nothing registers it";
        // What a load by the program tells the cache.
        TFontItem loaded(face->FamilyNameText(), false);
        loaded.CopyFrom(*face);
        loaded.SetFontFile(file);
        program.Manager().AddAsLoaded(loaded);
        program.Manager().SetActiveIndex(nullptr);
    }

    // A fresh state, so only the cache file and the session font carry over from the block above.
    TActiveEnumerationState restarted;
    TGlobalFontManagerScope program(cacheFile);
    TFontFamilyList catalogue;
    program.Manager().SetActiveIndex(&catalogue);
    TActiveCatalogueBatches batches(catalogue);
    RunIntoCatalogue(restarted, batches, true);
    const TFontItem* face = findFace(catalogue);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->FontFile(), file);
    // With the file known from the cache, the status gains FileLoaded and the text reads Loaded.
    EXPECT_EQ(face->StatusFlags() & ~FontStatus::NotDisplayable, FontStatus::Loaded | FontStatus::FileLoaded);
    EXPECT_EQ(face->StatusText(), QStringLiteral("Loaded"));
    ASSERT_NE(program.Manager().MatchingCachedFont(*face), nullptr) << "confirmed, so not pruned";

    // Unloaded: the face leaves the catalogue and the cache, and the file forgets it.
    TFontItem probe(face->FamilyNameText(), false);
    probe.CopyFrom(*face);
    ASSERT_TRUE(platform::TSessionFonts::Remove({file}));
    RunIntoCatalogue(restarted, batches, false);
    EXPECT_EQ(findFace(catalogue), nullptr);
    EXPECT_EQ(program.Manager().MatchingCachedFont(probe), nullptr);
    // Detached from the catalogue before saving, as in the block above.
    program.Manager().SetActiveIndex(nullptr);
    ASSERT_TRUE(program.Manager().SaveCache());
    // A new manager reads the saved file: the unloaded face must not come back.
    TGlobalFontManager afterRestart(cacheFile);
    EXPECT_EQ(afterRestart.MatchingCachedFont(probe), nullptr);
}

} // namespace
