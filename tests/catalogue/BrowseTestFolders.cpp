/*
 * Builds the fixtures for the folder-scan tests: fresh scratch folders, font files generated in
 * memory and written to disk, and a driver that runs one TBrowseFontsThread to its end while
 * recording every hand-over. The TrueType and collection writers share Face, which puts a name
 * table for the given family and style among fixed default tables. RunScan installs the text
 * services first, keeps the thread object alive after it ends, and pumps the event loop while the
 * thread runs, because the handlers are served there. Each handler call is one batch, numbered
 * from 1 in the order the calls arrive.
 */
#include "BrowseTestFolders.h"

#include "IsolatedEnvironment.h"
#include "LegacyFontBuilder.h"
#include "ReaderFixtures.h"

#include "platform/IcuTextServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace browsetest {

namespace {

std::u16string Wide(const std::string& text)
{
    return QString::fromStdString(text).toStdU16String();
}

// The PostScript name drops the spaces: family "Before Test" with style "Regular" gives
// "BeforeTest-Regular", while the full name keeps them as "Before Test Regular".
sfnttest::TSfntBuilder Face(const std::string& family, const std::string& style)
{
    qmtest::TFaceNames names;
    names.Family = Wide(family);
    names.Style = Wide(style);
    names.Full = Wide(family + " " + style);
    QString postScript = QString::fromStdString(family + "-" + style);
    postScript.remove(QLatin1Char(' '));
    names.PostScript = postScript.toStdU16String();
    // The tables of qmtest::StandardFont with these names.
    sfnttest::TSfntBuilder font;
    font.Table("head", sfnttest::THeadFields{}.Build());
    font.Table("hhea", sfnttest::TByteVector(36, 0));
    font.Table("maxp", sfnttest::TByteVector(6, 0));
    font.Table("name", qmtest::NameTable(names));
    font.Table("OS/2", sfnttest::TOS2Fields{}.Build());
    font.Table("post", sfnttest::TByteVector(32, 0));
    return font;
}

void Write(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    WriteBytes(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

QStringList NamesOf(const std::vector<TReportedFace>& faces)
{
    QStringList names;
    for (const TReportedFace& face : faces)
        names << face.FullName;
    return names;
}

} // namespace

void UseProgramTextServices()
{
    // The static is built on the first call only and lives to the end of the program, so the
    // pointer handed to SetTextServices stays valid through every later RunScan.
    static const platform::TIcuTextServices services("C");
    fontfile::SetTextServices(&services);
}

QString FreshFolder(const QString& name)
{
    const QString folder =
        QString::fromStdString(qmtest::IsolatedEnvironment::Global().Scratch()) + QStringLiteral("/") + name;
    // Removing whatever an earlier run left behind before mkpath means each test starts from an
    // empty folder, so stale files cannot show up in a fresh scan.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure just like a failed open; qFatal stops the test binary
    // instead of letting a test go on with a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void WriteTrueType(const QString& path, const std::string& family, const std::string& style)
{
    Write(path, Face(family, style).Build());
}

void WriteCollection(const QString& path, const std::string& family)
{
    sfnttest::TCollectionBuilder collection;
    collection.Member(Face(family, "Regular")).Member(Face(family, "Bold")).MinimumSize(200);
    Write(path, collection.Build());
}

void WritePfm(const QString& path, const std::string& face)
{
    qmtest::TPfmFields fields;
    fields.FaceName = face;
    QString postScript = QString::fromStdString(face);
    postScript.remove(QLatin1Char(' '));
    fields.PostScriptName = postScript.toStdString();
    Write(path, qmtest::BuildPfm(fields));
}

void WritePfb(const QString& path)
{
    // Only a PFB segment header: the marker 0x80, segment type 1 and a four-byte length of zero,
    // with no segment data after it.
    Write(path, {0x80, 0x01, 0x00, 0x00, 0x00, 0x00});
}

QStringList TScanResult::AddedNames() const
{
    return NamesOf(Added);
}

QStringList TScanResult::RemovedNames() const
{
    return NamesOf(Removed);
}

TScanResult RunScan(catalogue::TFontFileList& fileList, const QString& folder, bool includeSubFolders, bool forget,
                    bool terminateOnFirstBatch)
{
    using namespace catalogue;
    UseProgramTextServices();
    TScanResult result;
    auto thread = std::make_unique<TBrowseFontsThread>(fileList, includeSubFolders, folder);
    // Turned off so the object stays owned by the unique_ptr and can still be waited on and asked
    // for Progress after the run ends.
    thread->SetFreeOnTerminate(false);
    if (forget)
        thread->Forget();
    // The pointer to member picks Added or Removed, so one handler body fills either list; list is
    // captured by value because this outer lambda returns before the handler ever runs.
    const auto recorder = [&](std::vector<TReportedFace> TScanResult::*list) {
        return [&, list](TFontItems& items, bool&, TBaseFontsThreadEx& sender) {
            // Batches is raised before the items are stored, so every face of the first handler
            // call carries Batch 1; removals handed over before additions therefore carry smaller
            // numbers.
            ++result.Batches;
            for (const auto& item : items)
                (result.*list).push_back({result.Batches, item->FullName(), item->FontFile(), item->SecondFile(),
                                          item->ViaShortcut(), item->ShortcutPath()});
            if (terminateOnFirstBatch)
                sender.Terminate();
        };
    };
    thread->OnAdded = recorder(&TScanResult::Added);
    thread->OnRemoved = recorder(&TScanResult::Removed);
    // Changed faces are not recorded, but this call still counts as a batch, so a run whose only
    // hand-over is a change still shows a nonzero Batches.
    thread->OnChanged = [&](TFontItems&, bool&, TBaseFontsThreadEx&) { ++result.Batches; };
    thread->OnFinished = [&](TBaseFontsThreadEx&, bool completed) {
        result.Finished = true;
        result.Completed = completed;
    };
    thread->Resume();
    // The hand-overs reach the handlers only through this thread's event loop, so it has to run
    // until the worker ends; each call waits at most 20 ms.
    while (!thread->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Joins the thread after isFinished turns true, so it has fully exited before Progress is read
    // and the unique_ptr destroys it.
    thread->wait();
    // A missing count becomes -1 for both folders and faces, which sets it apart from a real count
    // of zero.
    result.Progress = thread->Progress().value_or(TBaseFontsThreadEx::TScanProgress{-1, -1});
    return result;
}

} // namespace browsetest
