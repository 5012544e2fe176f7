#pragma once

// The commands that hand something to another program of the desktop: "Explore &Fonts
// Folder..." (the user font folder in the file manager), "Open &with Glyphwright..." (the
// font editor with the selected fonts' files), the help contents, the user manual and the
// three web pages of the product.

#include "support/WideMessageFrm.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QWidget;

namespace app {

class TDesktopCommands : public QObject {
    Q_OBJECT
public:
    explicit TDesktopCommands(QWidget* owner);

    QAction* ExploreFontsFolder() const { return FExploreFontsFolder; }
    QAction* OpenWithGlyphwright() const { return FOpenWithGlyphwright; }
    QAction* HelpContents() const { return FHelpContents; }
    QAction* UserManual() const { return FUserManual; }
    QAction* WebSite() const { return FWebSite; }
    QAction* OnlineSupport() const { return FOnlineSupport; }
    QAction* CheckForUpdates() const { return FCheckForUpdates; }

    // Looks for the font editor again; its item shows only while it is installed.
    void FindFontEditor();
    const QString& FontEditorProgram() const { return FFontEditorProgram; }

    // The files the font editor opens: the source files of the current list's selected rows.
    std::function<QStringList()> SelectedSourceFiles;

    // A failure to open something, shown to the user; replaceable (tests).
    std::function<void(const QString& message)> ShowError;

    void RunExploreFontsFolder();
    void RunOpenWithGlyphwright();
    void RunUserManual();

private:
    void OpenAddress(int which);
    void Report(const QString& what, const QString& reason);

    QAction* FExploreFontsFolder = nullptr;
    QAction* FOpenWithGlyphwright = nullptr;
    QAction* FHelpContents = nullptr;
    QAction* FUserManual = nullptr;
    QAction* FWebSite = nullptr;
    QAction* FOnlineSupport = nullptr;
    QAction* FCheckForUpdates = nullptr;
    QString FFontEditorProgram;
};

} // namespace app
