// Dropped and pasted files copied, moved and linked into a folder: the replace question and
// its answers, and real faults half way (a full tmpfs, an immutable folder, a source that
// vanished), after which no file is lost and no partial file is left.

#include "InstalledFontsTestSupport.h"
#include "ScratchMount.h"

#include "operations/FileShortcuts.h"
#include "operations/FileTransfer.h"
#include "operations/FileTransferThread.h"
#include "platform/PathBytes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace qmtest;
using operations::TFileTransfer;
using operations::TReplaceAnswer;
using operations::TTransferMode;
using operations::TTransferStatus;

QString Scratch(const QString& name) { return FreshFolder(Q(IsolatedEnvironment::Global().Scratch()) + "/transfer/" + name); }

QString Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    // A file that cannot be read reads as "<missing>" and never as empty bytes. A missing file
    // then fails a content check in a way that is plain to see.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList TrashNames()
{
    // Only the names of files directly in the Trash's files folder are returned, so a trashed
    // folder is not counted.
    return QDir(Q(IsolatedEnvironment::Global().DataHome()) + "/Trash/files").entryList(QDir::Files | QDir::Hidden);
}

QStringList Entries(const QString& folder)
{
    // Hidden and system entries are listed so that a leftover temporary file would show up.
    // Folders are not listed, which is why the "sub" folder in the own-folder test does not
    // appear.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(FileTransfer, TakenNamesAreReplacedSkippedOrEndTheRunAsTheUserAnswers)
{
    struct TCase {
        const char* Name;
        TTransferMode Mode;
        std::vector<TReplaceAnswer> Answers;  // for b.ttf, then c.ttf
        const char* BAfter;                   // content of the destination's b.ttf
        const char* CAfter;
        std::vector<TTransferStatus> Statuses;  // a, b, c, d
        int Questions;
        int Trashed;
    };
    // Trace of "replace": a.ttf and d.ttf are free, so there are only two questions. b is answered
    // Replace, so b becomes "new b" and the old b goes to the Trash, which makes one trashed file.
    // c is answered Skip, so c stays "old c". In "replace all" a single answer covers c too. In
    // "cancel" the answer for b ends the run, so b, c and d are all Cancelled, while a is already
    // Done.
    const TCase cases[] = {
        {"replace", TTransferMode::Copy, {TReplaceAnswer::Replace, TReplaceAnswer::Skip}, "new b", "old c",
         {TTransferStatus::Done, TTransferStatus::Done, TTransferStatus::Skipped, TTransferStatus::Done}, 2, 1},
        {"replace all", TTransferMode::Copy, {TReplaceAnswer::ReplaceAll}, "new b", "new c",
         {TTransferStatus::Done, TTransferStatus::Done, TTransferStatus::Done, TTransferStatus::Done}, 1, 2},
        {"skip all", TTransferMode::Move, {TReplaceAnswer::SkipAll}, "old b", "old c",
         {TTransferStatus::Done, TTransferStatus::Skipped, TTransferStatus::Skipped, TTransferStatus::Done}, 1, 0},
        {"cancel", TTransferMode::Move, {TReplaceAnswer::Cancel}, "old b", "old c",
         {TTransferStatus::Done, TTransferStatus::Cancelled, TTransferStatus::Cancelled, TTransferStatus::Cancelled}, 1, 0},
        {"move, replace", TTransferMode::Move, {TReplaceAnswer::Replace, TReplaceAnswer::Replace}, "new b", "new c",
         {TTransferStatus::Done, TTransferStatus::Done, TTransferStatus::Done, TTransferStatus::Done}, 2, 2},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // The Trash is emptied for each case, so TrashNames counts only what this case replaced.
        QDir(Q(IsolatedEnvironment::Global().DataHome()) + "/Trash").removeRecursively();
        const QString source = Scratch("source");
        const QString target = Scratch("target");
        QStringList files;
        for (const char* name : {"a.ttf", "b.ttf", "c.ttf", "d.ttf"})
            files << Write(source + "/" + name, QByteArray("new ") + name[0]);
        Write(target + "/b.ttf", "old b");
        Write(target + "/c.ttf", "old c");

        TFileTransfer transfer(test.Mode, files, target);
        int questions = 0;
        transfer.AskReplace = [&](const QString& from, const QString& to) {
            EXPECT_EQ(QFileInfo(from).fileName(), QFileInfo(to).fileName());
            // Answers are handed out in the order the questions are asked. A case must therefore
            // list one answer for each question it expects.
            return test.Answers[static_cast<std::size_t>(questions++)];
        };
        const auto outcomes = transfer.Run();
        ASSERT_EQ(outcomes.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(outcomes[i].Status, test.Statuses[i]) << i << " " << outcomes[i].Cause.toStdString();
        EXPECT_EQ(questions, test.Questions);
        EXPECT_EQ(Read(target + "/b.ttf"), test.BAfter);
        EXPECT_EQ(Read(target + "/c.ttf"), test.CAfter);
        EXPECT_EQ(TrashNames().size(), test.Trashed) << "what is replaced goes to the Trash";
        // A move leaves a source only where it did not move; no temporary file stays anywhere.
        for (std::size_t i = 0; i < 4; ++i) {
            // In a move, a source is gone only when its outcome is Done. A skipped or cancelled
            // source stays where it was.
            const bool moved = test.Mode == TTransferMode::Move && outcomes[i].Status == TTransferStatus::Done;
            EXPECT_EQ(QFileInfo::exists(files[static_cast<int>(i)]), !moved) << i;
        }
        for (const QString& name : Entries(target))
            EXPECT_FALSE(name.endsWith(".part")) << name.toStdString();
    }
}

TEST(FileTransfer, AFileOntoItsOwnFolderAVanishedSourceAndAFolderChangeNothing)
{
    const QString source = Scratch("own");
    const QString kept = Write(source + "/kept.ttf", "kept");
    const QString folder = FreshFolder(source + "/sub");
    // kept.ttf is copied into its own folder (given here with a trailing "/"). vanished.ttf was
    // never written, and the third item is a folder. AskReplace fails the test if any of them
    // leads to a replace question.
    TFileTransfer transfer(TTransferMode::Copy, {kept, source + "/vanished.ttf", folder}, source + "/");
    transfer.AskReplace = [](const QString&, const QString&) {
        ADD_FAILURE() << "nothing here is a taken name";
        return TReplaceAnswer::Replace;
    };
    const auto outcomes = transfer.Run();
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].Status, TTransferStatus::Skipped);
    EXPECT_EQ(outcomes[1].Status, TTransferStatus::Failed);
    EXPECT_TRUE(outcomes[1].Cause.contains("vanished.ttf")) << outcomes[1].Cause.toStdString();
    EXPECT_EQ(outcomes[2].Status, TTransferStatus::Failed);
    EXPECT_EQ(Read(kept), "kept");
    // Only kept.ttf is left as a file. No second copy and no temporary file appear next to it.
    EXPECT_EQ(Entries(source), QStringList{"kept.ttf"});
}

TEST(FileTransfer, ACopyOrMoveThatFailsHalfWayLosesNothing)
{
    if (!RunsAsRoot())
        GTEST_SKIP() << "mounting a small tmpfs and chattr +i need root";
    const QString source = Scratch("faults-source");
    // The large file and taken.ttf hold 256 KiB each. They are meant not to fit on the small
    // tmpfs, while "small" does fit.
    const QByteArray big(256 * 1024, 'x');
    const QString small = Write(source + "/small.ttf", "small");
    const QString large = Write(source + "/large.ttf", big);
    const QString taken = Write(source + "/taken.ttf", big);

    struct TCase {
        const char* Name;
        TTransferMode Mode;
        bool Immutable;
    };
    for (const TCase& test : {TCase{"copy onto a full disk", TTransferMode::Copy, false},
                              TCase{"move onto a full disk", TTransferMode::Move, false},
                              TCase{"move into an immutable folder", TTransferMode::Move, true}}) {
        SCOPED_TRACE(test.Name);
        // A full disk: a tmpfs too small for the large files; else a folder that takes nothing.
        std::unique_ptr<TmpfsMount> disk;
        QString destination = Scratch("faults-frozen");
        if (!test.Immutable) {
            disk = std::make_unique<TmpfsMount>(Scratch("faults-disk"), 128);
            ASSERT_TRUE(disk->Active());
            destination = disk->Folder();
        }
        // A file the replace would take the place of: it must survive a replace that fails.
        Write(destination + "/taken.ttf", "old");
        const auto before = Checksums(source);
        std::unique_ptr<ImmutableFolder> frozen;
        if (test.Immutable) {
            frozen = std::make_unique<ImmutableFolder>(destination);
            ASSERT_TRUE(frozen->Active());
        }
        TFileTransfer transfer(test.Mode, {large, small, taken}, destination);
        // Every question is answered Replace, so the run really tries to replace taken.ttf and has
        // to fail part of the way through.
        transfer.AskReplace = [](const QString&, const QString&) { return TReplaceAnswer::Replace; };
        const auto outcomes = transfer.Run();
        frozen.reset();
        ASSERT_EQ(outcomes.size(), 3u);
        // The outcomes follow the order of the inputs: large, small, taken.
        EXPECT_EQ(outcomes[0].Status, TTransferStatus::Failed);
        EXPECT_FALSE(outcomes[0].Cause.isEmpty());
        EXPECT_EQ(outcomes[2].Status, TTransferStatus::Failed);
        // The large file and the replacement did not fit: neither they nor a partial copy are
        // there, the file that was to be replaced stays, and every source keeps its bytes.
        QStringList expected{"taken.ttf"};
        // On the tmpfs the small file fits and arrives. In the immutable folder nothing arrives,
        // so only the old taken.ttf remains.
        if (!test.Immutable) {
            EXPECT_EQ(outcomes[1].Status, TTransferStatus::Done);
            expected = QStringList{"small.ttf", "taken.ttf"};
        }
        EXPECT_EQ(Entries(destination), expected);
        EXPECT_EQ(Read(destination + "/taken.ttf"), "old");
        auto after = Checksums(source);
        // A move that succeeded took small.ttf from the source. Its checksum is put back into the
        // map, and the file is written again, so the comparison below covers every other source
        // and the next case still finds small.ttf in place.
        if (test.Mode == TTransferMode::Move && !test.Immutable) {
            EXPECT_FALSE(after.contains("small.ttf")) << "a verified move removes its source";
            after.insert("small.ttf", before.value("small.ttf"));
            Write(small, "small");
        }
        EXPECT_EQ(after, before);
    }
}

TEST(FileTransfer, ShortcutsAreLinksNamedLikeTheFileNumberedWhenTaken)
{
    const QString source = Scratch("link-source");
    const QString target = Scratch("link-target");
    const QString font = Write(source + "/Poster.Bold.ttf", "font");
    const QString link = source + "/alias.ttf";
    ASSERT_TRUE(QFile::link(font, link));
    const QByteArray latin1Name("Caf\xe9.ttf");
    const QByteArray oddBytes = QFile::encodeName(source) + "/" + latin1Name;
    const QString odd = platform::DecodePath(oddBytes);
    // QFile would write the name as UTF-8: the bytes go to the system as they are.
    const int fd = ::open(oddBytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "odd", 3), 3);
    ::close(fd);

    // The same font is given twice, so the second shortcut gets a number added to the name. The
    // link gets a shortcut named after the link itself, gone.ttf does not exist, and the last item
    // has a name that is not UTF-8.
    const auto outcomes = operations::CreateShortcuts({font, font, link, source + "/gone.ttf", odd}, target);
    ASSERT_EQ(outcomes.size(), 5u);
    // Only the last suffix is replaced by ".lnk", so "Poster.Bold.ttf" becomes "Poster.Bold.lnk".
    // A taken name gets the number 0 added before ".lnk".
    EXPECT_EQ(outcomes[0].Destination, target + "/Poster.Bold.lnk");
    EXPECT_EQ(outcomes[1].Destination, target + "/Poster.Bold0.lnk");
    EXPECT_EQ(outcomes[2].Destination, target + "/alias.lnk");
    EXPECT_EQ(outcomes[3].Status, TTransferStatus::Failed);
    EXPECT_EQ(outcomes[4].Status, TTransferStatus::Done) << outcomes[4].Cause.toStdString();
    for (const std::size_t i : {0u, 1u, 2u})
        EXPECT_EQ(QFileInfo(outcomes[i].Destination).symLinkTarget(), font) << "a link names the real file";
    EXPECT_EQ(platform::EncodePath(outcomes[4].Destination), QFile::encodeName(target) + "/Caf\xe9.lnk")
        << "a name that is not UTF-8 keeps its bytes";
    // readlink writes no terminating zero, so it is given one byte less than the buffer. The
    // zeroed buffer then ends the string for QByteArray.
    char linked[4096] = {};
    EXPECT_EQ(::readlink(platform::EncodePath(outcomes[4].Destination).constData(), linked, sizeof linked - 1),
              oddBytes.size());
    EXPECT_EQ(QByteArray(linked), oddBytes);
}

TEST(FileTransfer, TheThreadAsksOnTheCreatingThreadAndWaitsForTheAnswer)
{
    const QString source = Scratch("thread-source");
    const QString target = Scratch("thread-target");
    const QString file = Write(source + "/x.ttf", "new");
    Write(target + "/x.ttf", "old");
    operations::TFileTransferThread thread(operations::TTransferKind::Copy, {file}, target);
    bool askedHere = false;
    bool finished = false;
    thread.OnAskReplace = [&](const QString&, const QString&) {
        // The answer counts only if the question runs on the application's main thread, the thread
        // that created the transfer thread.
        askedHere = QThread::currentThread() == QCoreApplication::instance()->thread();
        return TReplaceAnswer::Replace;
    };
    thread.OnFinished = [&](const std::vector<operations::TTransferOutcome>&) { finished = true; };
    thread.start();
    QDeadlineTimer limit(20000);
    // The event loop is pumped so the question, sent to this thread, can run while the worker
    // waits. The limit is 20000 ms.
    while (!finished && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(finished);
    thread.wait();
    EXPECT_TRUE(askedHere);
    EXPECT_EQ(Read(target + "/x.ttf"), "new");
    ASSERT_EQ(thread.Outcomes().size(), 1u);
    // Replaced records that the existing x.ttf was taken over, as the check of "new" above shows.
    EXPECT_TRUE(thread.Outcomes()[0].Replaced);
}

} // namespace
