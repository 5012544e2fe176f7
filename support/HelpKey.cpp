#include "support/HelpKey.h"

#include "support/HelpTopics.h"
#include "support/WideMessageFrm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace support {

namespace {

QAbstractButton* VisibleHelpButton(QWidget& window)
{
    const auto buttons = window.findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        // Of a wizard or tabbed dialog, the button of the page that shows.
        if (button->text() == QLatin1String("&Help") && button->isVisibleTo(&window) && button->isEnabled()
            && button->window() == &window)
            return button;
    }
    return nullptr;
}

class THelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key press reaches the filter once per widget it travels through; only the first,
        // at the widget with the focus, counts.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat())
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!window || window != QApplication::activeWindow())
            return false;
        HelpKeyPressed(*window);
        return true;
    }
};

} // namespace

bool OpenHelpTopic(const QString& topic)
{
    const QString error = ShowHelpTopic(topic);
    if (error.isEmpty())
        return true;
    WideMessageBox(error, TMessageKind::Error, TMessageButtons::OK);
    return false;
}

bool HelpKeyPressed(QWidget& window)
{
    if (QAbstractButton* help = VisibleHelpButton(window)) {
        help->click();
        return true;
    }
    OpenHelpTopic(QString());
    return false;
}

void InstallHelpKey()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new THelpKeyFilter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace support
