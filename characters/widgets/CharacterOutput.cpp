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
#include <QList>
#include <QMimeData>
#include <QThread>
#include <QWidget>

#include <exception>

namespace characters {

namespace {

constexpr int kExclamationSound = 48;
// The window manager activates a window when it gets to it, which on a busy machine takes
// well over the half second that eleven attempts would wait: two seconds are given.
constexpr int kFocusAttempts = 50;
constexpr int kAttemptPauseMs = 40;
constexpr int kFocusRetries = 3;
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

void LogUnsent(platform::TBackgroundInput::TSendResult result, const char* what)
{
    using Result = platform::TBackgroundInput::TSendResult;
    if (result == Result::Refused)
        support::LogError(QStringLiteral("DirectInsert: the X server took no %1 (no spare key code, or XTEST refused)")
                              .arg(QLatin1String(what)));
    else if (result == Result::FocusLost)
        support::LogError(QStringLiteral("DirectInsert: the target window lost the focus; no %1 were sent to it")
                              .arg(QLatin1String(what)));
}

// Asks the window manager to activate the target and waits until keystrokes reach it.
bool ActivateAndWait(platform::TBackgroundInput& input, std::uint64_t target)
{
    input.Activate(target);
    for (int attempt = 0; attempt < kFocusAttempts; ++attempt) {
        if (input.HasFocusIn(target))
            return true;
        ServeEventsFor(kAttemptPauseMs);
    }
    return false;
}

// Brings the target to the front and waits until keystrokes reach it; the target's handle,
// or 0 when there is none or it never took the focus.
std::uint64_t HideAndWait(platform::TBackgroundInput& input)
{
    support::LogGeneral(QStringLiteral("HideAndWait Start"));
    const std::vector<platform::TBackgroundWindow> chain = input.FindTarget();
    if (chain.empty()) {
        support::LogGeneral(QStringLiteral("GetNextWindow(Application.Handle, GW_HWNDNEXT) FAILED!"));
        return 0;
    }
    for (const platform::TBackgroundWindow& window : chain)
        support::LogGeneral(QStringLiteral("%1 %2").arg(Hex8(window.Handle), window.Title));
    support::LogGeneral(QStringLiteral("HideAndWait 1"));
    const std::uint64_t target = chain.front().Handle;
    const bool found = ActivateAndWait(input, target);
    if (found)
        support::LogGeneral(QStringLiteral("Found"));
    support::LogGeneral(QStringLiteral("HideAndWait 2"));
    if (!found) {
        support::LogError(QStringLiteral("DirectInsert: the window \"%1\" did not take the focus; nothing was sent")
                              .arg(chain.front().Title));
        return 0;
    }
    ServeEventsFor(kAttemptPauseMs);
    support::LogGeneral(QStringLiteral("HideAndWait End"));
    return target;
}

// Sends keys to the target; when the focus left it before everything went out (another
// window took it meanwhile), the target is activated again and the rest sent, a few times
// at most. send returns the result and how much of what is left went out.
template <typename Send>
platform::TBackgroundInput::TSendResult SendWhileFocused(platform::TBackgroundInput& input, std::uint64_t target,
                                                         Send send)
{
    using platform::TBackgroundInput;
    TBackgroundInput::TSendResult result = send();
    for (int retry = 0; retry < kFocusRetries && result == TBackgroundInput::TSendResult::FocusLost; ++retry) {
        support::LogGeneral(QStringLiteral("DirectInsert: the focus left the target, activating it again"));
        if (!ActivateAndWait(input, target))
            break;
        result = send();
    }
    return result;
}

void Insert(platform::TBackgroundInput& input, std::uint64_t target, const TBackgroundInsert& insert)
{
    using platform::TBackgroundInput;
    const QString text = CharacterText(insert.Code);
    if (!insert.Formatted) {
        TBackgroundInput::TSendResult result = TBackgroundInput::TSendResult::Sent;
        if (insert.Code < 32) {
            // A control character cannot be typed as itself: it arrives as Enter.
            result = SendWhileFocused(input, target, [&] { return input.PressKeys(target, "Return"); });
        } else {
            QString left = text;
            result = SendWhileFocused(input, target, [&] {
                int sent = 0;
                const auto typed = input.TypeText(target, left, sent);
                const QList<uint> codes = left.toUcs4();
                left = QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()) + sent,
                                         codes.size() - sent);
                return typed;
            });
        }
        LogUnsent(result, "keys");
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
    LogUnsent(SendWhileFocused(input, target, [&] { return input.PressKeys(target, "shift+Insert"); }), "paste keys");
    ServeEventsFor(kPasteWaitMs);
}

// The window manager may refuse an application's own activation request as focus stealing
// when the request's time is older than the keys just sent; the request the target was
// brought forward with (as a pager makes it) is honoured.
void ShowWindowAgain(QWidget* window, platform::TBackgroundInput* input)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
    if (input)
        input->Activate(window->window()->winId());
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
        } else if (const std::uint64_t target = HideAndWait(*input)) {
            support::LogGeneral(QStringLiteral("DirectInsert 1"));
            try {
                Insert(*input, target, insert);
            } catch (const std::exception& error) {
                support::LogError(QStringLiteral("DirectInsert: %1").arg(QString::fromUtf8(error.what())));
            }
            support::LogGeneral(QStringLiteral("DirectInsert 2"));
        }
        ShowWindowAgain(insert.Window, input.get());
    }
    if (insert.SetBusy)
        insert.SetBusy(false);
    support::LogGeneral(QStringLiteral("DirectInsert End"));
}

} // namespace characters
