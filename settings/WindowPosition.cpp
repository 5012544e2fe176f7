/*
 * Turns a window's placement into the text "visible,maximised,left,top,width,height" and back,
 * stores it as the "Position" value of a key below HKEY_CURRENT_USER, and applies it with a check
 * that keeps the window on the desktop. Every registry access, including the integer, text and
 * binary helpers, goes through WithKey, which uses a registry object of its own per call and turns
 * an exception into a log entry and false. Restoring parses the stored text over the window's
 * present placement, so fields that are missing or unreadable keep what the window already has.
 * RememberDialogPosition restores or centres a dialog at once and attaches an event filter, owned
 * by the dialog, that saves the place on every hide.
 */
#include "settings/WindowPosition.h"

#include "settings/WideRegistry.h"
#include "support/LoggerUnit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>

namespace settings {

namespace {

// A stored left or top is used only when it is below the desktop size minus this margin: on a
// desktop 1920 wide, left 1899 is kept and left 1900 is dropped.
constexpr int kDesktopMargin = 20;

} // namespace

QString FormatWindowPlacement(const TWindowPlacement& placement)
{
    const QRect& r = placement.Rectangle;
    // The flags are written as 1 or 0 and the rectangle as width and height, which is what
    // ParseWindowPlacement reads back through toInt and QRect(x, y, w, h).
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(placement.Visible ? 1 : 0)
        .arg(placement.Maximised ? 1 : 0)
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height());
}

TWindowPlacement ParseWindowPlacement(const QString& text, const TWindowPlacement& current)
{
    // Fields start as the current placement. For "1,0,50", visible, maximised and left come from
    // the text and the rest from current. For "1,x,5", reading stops at "x", so maximised and left
    // both keep current. Fields after the sixth are ignored, and an empty text changes nothing.
    int fields[6] = {current.Visible ? 1 : 0, current.Maximised ? 1 : 0,
                     current.Rectangle.left(), current.Rectangle.top(),
                     current.Rectangle.width(), current.Rectangle.height()};
    const QStringList parts = text.split(QLatin1Char(','));
    for (int i = 0; i < 6 && i < parts.size(); ++i) {
        bool ok = false;
        const int value = parts[i].trimmed().toInt(&ok);
        if (!ok)
            break;
        fields[i] = value;
    }
    TWindowPlacement placement;
    placement.Visible = fields[0] != 0;
    placement.Maximised = fields[1] != 0;
    placement.Rectangle = QRect(fields[2], fields[3], fields[4], fields[5]);
    return placement;
}

TWindowPlacement CurrentWindowPlacement(const QWidget& window, bool allowMaximised, bool visible)
{
    TWindowPlacement placement;
    placement.Visible = visible;
    // With maximising allowed, a maximised window stores its normal geometry, so that
    // un-maximising after a restore gives back the earlier size.
    placement.Maximised = allowMaximised && window.isMaximized();
    if (placement.Maximised) {
        placement.Rectangle = window.normalGeometry();
    } else {
        placement.Rectangle = QRect(window.pos(), window.size());
    }
    return placement;
}

void ApplyWindowPlacement(QWidget& window, const QString& text, bool allowMaximised,
                          bool applyVisibility, const QSize& desktop)
{
    // Read without maximising so its rectangle is always pos and size. It is the fallback for
    // unreadable fields and for a left or top that fails the margin check.
    const TWindowPlacement current = CurrentWindowPlacement(window, false, window.isVisible());
    const TWindowPlacement stored = ParseWindowPlacement(text, current);

    QPoint position = current.Rectangle.topLeft();
    // Only the far edges are checked, so a negative left or top is accepted as it is.
    if (stored.Rectangle.left() < desktop.width() - kDesktopMargin)
        position.setX(stored.Rectangle.left());
    if (stored.Rectangle.top() < desktop.height() - kDesktopMargin)
        position.setY(stored.Rectangle.top());

    // Leaves the maximised and minimised states first, so that move and resize set the normal
    // geometry. Maximising again afterwards keeps that geometry as the stored rectangle.
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    window.move(position);
    window.resize(stored.Rectangle.size());
    if (stored.Maximised && allowMaximised)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    if (applyVisibility)
        window.setVisible(stored.Visible);
}

namespace {

// The value name that SaveWindowPosition and RestoreWindowPosition share.
const QString kPositionValue = QStringLiteral("Position");

// Runs access on key of HKEY_CURRENT_USER; false when the key cannot be opened or access
// raises (the error goes to the log: a stored place is never worth stopping the program).
bool WithKey(const QString& key, bool canCreate, const std::function<void(settings::TWideRegistry&)>& access)
{
    try {
        settings::TWideRegistry registry;
        registry.SetRootKey(settings::HKEY_CURRENT_USER);
        // Reads pass canCreate false, so a lookup never creates an empty key.
        if (!registry.OpenKey(key, canCreate))
            return false;
        access(registry);
        registry.CloseKey();
        return true;
    } catch (const std::exception& error) {
        support::LogError(QStringLiteral("Window position %1: %2").arg(key, QString::fromUtf8(error.what())));
        return false;
    }
}

// An event filter that stores the dialog's place when it is hidden (closed, accepted or
// rejected alike).
class TDialogPositionKeeper : public QObject {
public:
    // Parented to the dialog, so the filter is deleted along with it.
    TDialogPositionKeeper(QWidget& dialog, QString key) : QObject(&dialog), FKey(std::move(key)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returns false, so the Hide event still reaches the dialog. Dialogs are saved without
        // maximising.
        if (event->type() == QEvent::Hide && watched == parent())
            SaveWindowPosition(*static_cast<QWidget*>(watched), FKey, false);
        return false;
    }

private:
    QString FKey;
};

void Centre(QWidget& dialog)
{
    // Centres over the top-level window of the dialog's parent while that window is visible, and
    // otherwise over the primary screen's available area. With neither, the area stays invalid and
    // the dialog is not moved.
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isValid())
        return;
    QRect frame(QPoint(), dialog.size());
    frame.moveCenter(area.center());
    dialog.move(frame.topLeft());
}

} // namespace

void SaveWindowPosition(const QWidget& window, const QString& key, bool allowMaximised)
{
    const TWindowPlacement placement = CurrentWindowPlacement(window, allowMaximised, window.isVisible());
    // May create the key. WithKey's result is ignored, so a failed save leaves only the log entry.
    WithKey(key, true, [&](settings::TWideRegistry& registry) {
        registry.WriteStringW(kPositionValue, FormatWindowPlacement(placement));
    });
}

bool RestoreWindowPosition(QWidget& window, const QString& key, bool allowMaximised, bool applyVisibility)
{
    QString text;
    bool found = false;
    // found becomes true only inside access, so it stays false when the key cannot be opened, the
    // value is missing or the read raises.
    WithKey(key, false, [&](settings::TWideRegistry& registry) {
        if (!registry.ValueExistsW(kPositionValue))
            return;
        text = registry.ReadStringW(kPositionValue);
        found = true;
    });
    if (!found)
        return false;
    // The margin check uses the size of the whole virtual desktop, not the monitor the window was
    // on.
    ApplyWindowPlacement(window, text, allowMaximised, applyVisibility, WholeDesktopSize());
    return true;
}

int ReadRegistryInteger(const QString& key, const QString& name, int defaultValue)
{
    int value = defaultValue;
    WithKey(key, false, [&](settings::TWideRegistry& registry) {
        // The kind is checked first, so a value of any other kind answers the default and is not
        // read.
        if (registry.GetDataType(name) == settings::TRegValueKind::Integer)
            value = registry.ReadInteger(name);
    });
    return value;
}

void WriteRegistryInteger(const QString& key, const QString& name, int value)
{
    WithKey(key, true, [&](settings::TWideRegistry& registry) { registry.WriteInteger(name, value); });
}

QString ReadRegistryText(const QString& key, const QString& name, const QString& defaultValue)
{
    QString value = defaultValue;
    WithKey(key, false, [&](settings::TWideRegistry& registry) {
        const settings::TRegValueKind kind = registry.GetDataType(name);
        if (kind == settings::TRegValueKind::String || kind == settings::TRegValueKind::ExpandString)
            value = registry.ReadStringW(name);
    });
    return value;
}

void WriteRegistryText(const QString& key, const QString& name, const QString& value)
{
    WithKey(key, true, [&](settings::TWideRegistry& registry) { registry.WriteStringW(name, value); });
}

bool ReadRegistryBinary(const QString& key, const QString& name, QByteArray& data)
{
    // Cleared first, so data is empty whenever the result is false.
    data.clear();
    bool found = false;
    WithKey(key, false, [&](settings::TWideRegistry& registry) {
        if (registry.GetDataType(name) != settings::TRegValueKind::Binary)
            return;
        data = registry.ReadBinaryData(name);
        found = true;
    });
    return found;
}

void WriteRegistryBinary(const QString& key, const QString& name, const QByteArray& data)
{
    WithKey(key, true, [&](settings::TWideRegistry& registry) { registry.WriteBinaryData(name, data); });
}

QSize WholeDesktopSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, 1024 x 768 is used.
    return screen ? screen->virtualGeometry().size() : QSize(1024, 768);
}

void RememberDialogPosition(QWidget& dialog, const QString& key)
{
    // Restored without maximising or visibility. Centring happens only when nothing is stored.
    if (!RestoreWindowPosition(dialog, key, false, false))
        Centre(dialog);
    dialog.installEventFilter(new TDialogPositionKeeper(dialog, key));
}

} // namespace settings
