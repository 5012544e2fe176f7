#pragma once

// "Save Font As...": the selected font written to a file the user chooses in the save dialog.

#include "app/SaveFontAs.h"
#include "support/WideMessageFrm.h"

#include <QObject>

#include <functional>

class QAction;
class QWidget;

namespace app {

class TSaveFontAsCommand : public QObject {
    Q_OBJECT
public:
    // owner: the main window (parent of the action and of the dialogs).
    explicit TSaveFontAsCommand(QWidget* owner);

    QAction* Action() const { return FAction; }
    void Run();

    // The main window's selected font, asked again after the dialog: it may have gone meanwhile.
    std::function<catalogue::TFontItem*()> SelectedFont;

    // --- Dialogs, replaceable (tests)
    // The save dialog: the chosen path, or empty when cancelled.
    std::function<QString(const TSaveFontAsDialogSetup& setup)> ChooseFile;
    std::function<void(const QString& message, support::TMessageKind kind, int sound)> ShowMessage;

private:
    QWidget* FOwner = nullptr;
    QAction* FAction = nullptr;
};

} // namespace app
