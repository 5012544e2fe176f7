#include "CharacterOutput.h"

#include "catalogue/FontItem.h"
#include "catalogue/GlobalFontManagerUnit.h"
#include "characters/CharacterClipboard.h"
#include "platform/BackgroundInput.h"
#include "settings/ApplicationRegistrySettings.h"
#include "support/LoggerUnit.h"
#include "support/WideMessageFrm.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QThread>
#include <QWidget>

#include <exception>

namespace characters {

namespace {

constexpr int kExclamationSound = 48;
constexpr int kFocusAttempts = 11;
constexpr int kAttemptPauseMs = 40;
// How long the paste keys are given before the window comes back: the target asks this
// program for the clipboard's data meanwhile, so events are served while waiting.
constexpr int kPasteWaitMs = 1000;

bool FaceIsActive(const catalogue::TFontItem& face)
{
    return catalogue::TGlobalFontManager::Instance().GetMatchingActiveFont(face) != nullptr;
}

// Waits while the window keeps serving its events (clipboard requests among them).
void ServeEventsFor(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

QString Hex8(std::uint64_t value)
{
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

// Brings the target to the front and waits until keystrokes reach it.
bool HideAndWait(platform::TBackgroundInput& input)
{
    support::LogGeneral(QStringLiteral("HideAndWait Start"));
    const std::vector<platform::TBackgroundWindow> chain = input.FindTarget();
    if (chain.empty()) {
        support::LogGeneral(QStringLiteral("GetNextWindow(Application.Handle, GW_HWNDNEXT) FAILED!"));
        return false;
    }
    for (const platform::TBackgroundWindow& window : chain)
        support::LogGeneral(QStringLiteral("%1 %2").arg(Hex8(window.Handle), window.Title));
    support::LogGeneral(QStringLiteral("HideAndWait 1"));
    const std::uint64_t target = chain.front().Handle;
    input.Activate(target);
    bool found = false;
    for (int attempt = 0; attempt < kFocusAttempts && !found; ++attempt) {
        if (input.HasFocusIn(target)) {
            support::LogGeneral(QStringLiteral("Found"));
            found = true;
        } else {
            ServeEventsFor(kAttemptPauseMs);
        }
    }
    support::LogGeneral(QStringLiteral("HideAndWait 2"));
    if (!found)
        return false;
    ServeEventsFor(kAttemptPauseMs);
    support::LogGeneral(QStringLiteral("HideAndWait End"));
    return true;
}

void Insert(platform::TBackgroundInput& input, const TBackgroundInsert& insert)
{
    const QString text = CharacterText(insert.Code);
    if (!insert.Formatted) {
        // A control character cannot be typed as itself: it arrives as Enter.
        const bool sent = insert.Code < 32 ? input.PressKeys("Return") : input.TypeText(text);
        if (!sent)
            support::LogError(QStringLiteral("DirectInsert: the X server took no keys (no spare key code, or XTEST refused)"));
        return;
    }
    // Terminals paste the primary selection with Shift+Insert, text widgets of Qt and GTK
    // the clipboard (Ctrl+V would reach a terminal's program as a control character): the
    // same data goes to both and Shift+Insert is pressed.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setMimeData(ClipboardData({text}, *insert.Face, false, kCharacterClipboardPoints), QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setMimeData(ClipboardData({text}, *insert.Face, false, kCharacterClipboardPoints),
                               QClipboard::Selection);
    if (!input.PressKeys("shift+Insert"))
        support::LogError(QStringLiteral("DirectInsert: the X server took no paste keys"));
    ServeEventsFor(kPasteWaitMs);
}

void ShowWindowAgain(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

bool ConfirmCharacterLeaves(QWidget* owner, const catalogue::TFontItem* face, const QString& caption)
{
    if (!face)
        return false;
    auto& settings = settings::TFontViewerRegistrySettings::Instance();
    if (FaceIsActive(*face) || !settings.GetWarnCharacterIsCopiedFromUnactiveFont())
        return true;
    const support::TWarningBoxAnswer answer = support::WideWarningBox(
        owner, caption,
        QStringLiteral("Because most applications can only display installed and loaded fonts, it is likely "
                       "characters from this font fail to display in other applications, unless you install or load "
                       "this font. Do you want to continue?"),
        true, kExclamationSound, support::TMessageKind::Warning);
    settings.SetWarnCharacterIsCopiedFromUnactiveFont(answer.ShowAgain);
    return answer.Result == support::TMessageResult::Yes;
}

bool CopyToClipboardConfirmed(QWidget* owner, const catalogue::TFontItem* face, const QStringList& lines,
                              bool plainOnly, int points)
{
    if (!ConfirmCharacterLeaves(owner, face, QString::fromLatin1(kConfirmCopyCaption)))
        return false;
    QApplication::clipboard()->setMimeData(ClipboardData(lines, *face, plainOnly, points));
    return true;
}

bool CopyCharacterToClipboard(QWidget* owner, const catalogue::TFontItem* face, std::int32_t code)
{
    if (!face || code < 0)
        return false;
    const bool plainOnly = settings::TFontViewerRegistrySettings::Instance().GetCharacterCopyAsText();
    return CopyToClipboardConfirmed(owner, face, {CharacterText(code)}, plainOnly, kCharacterClipboardPoints);
}

void AddToBackgroundApplication(const TBackgroundInsert& insert)
{
    if (!insert.Face || insert.Code <= 0)
        return;
    support::LogGeneral(QStringLiteral("DirectInsert Start"));
    if (insert.SetBusy)
        insert.SetBusy(true);
    if (ConfirmCharacterLeaves(insert.Window, insert.Face, QString::fromLatin1(kConfirmAddCaption))) {
        QString reason;
        std::unique_ptr<platform::TBackgroundInput> input = platform::TBackgroundInput::Open(reason);
        if (!input) {
            // The character waits on the clipboard for the user to paste it.
            QApplication::clipboard()->setMimeData(ClipboardData({CharacterText(insert.Code)}, *insert.Face,
                                                                 !insert.Formatted, kCharacterClipboardPoints));
            support::LogGeneral(QStringLiteral("DirectInsert: %1").arg(reason));
            support::WideMessageBox(reason + QStringLiteral(" The character is on the clipboard: paste it with Ctrl+V."),
                                    support::TMessageKind::Information, support::TMessageButtons::OK);
        } else if (HideAndWait(*input)) {
            support::LogGeneral(QStringLiteral("DirectInsert 1"));
            try {
                Insert(*input, insert);
            } catch (const std::exception& error) {
                support::LogError(QStringLiteral("DirectInsert: %1").arg(QString::fromUtf8(error.what())));
            }
            support::LogGeneral(QStringLiteral("DirectInsert 2"));
        }
        ShowWindowAgain(insert.Window);
    }
    if (insert.SetBusy)
        insert.SetBusy(false);
    support::LogGeneral(QStringLiteral("DirectInsert End"));
}

} // namespace characters
