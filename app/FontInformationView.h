#pragma once

// vstFontInformation: the tree of the Information panel. Follows the face it is given, hides
// the rows that do not apply, opens links on click, and copies the selected row's value.

#include "fontfile/ExtendedFontInfo.h"

#include <QTreeView>
#include <QUrl>

class QAction;
class QMenu;

namespace catalogue {
class TFontItem;
}

namespace app {

class TFontInformationDelegate;
class TFontInformationModel;

class TFontInformationView final : public QTreeView {
    Q_OBJECT
public:
    explicit TFontInformationView(QWidget* parent = nullptr);

    // Shows face (none: the tree is empty apart from "No font selected.").
    void SetFace(const catalogue::TFontItem* face, const fontfile::TExtendedFontInfoRecord& extended);
    const catalogue::TFontItem* Face() const;
    const TFontInformationModel& InformationModel() const { return *FModel; }

    // The Copy command: the value of the first selected row, when a face is shown and the
    // row has a value.
    bool CanCopy() const;
    void CopyValue();
    // "Copy Content to Clipboard", or with the selected row's caption when it has a value.
    QString CopyItemText() const;
    QAction* CopyAction() const { return pmInformationCopyToClipboard; }

    // The address a click at point (in the viewport) opens; empty off a link.
    QUrl LinkAt(const QPoint& point) const;

signals:
    // A link could not be opened (the reason, for the user).
    void LinkOpenFailed(const QString& reason);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildPopupMenu();
    void ApplyVisibility();
    void RefreshCopyItem();
    QModelIndex FirstSelectedRow() const;

    TFontInformationModel* FModel = nullptr;
    TFontInformationDelegate* FDelegate = nullptr;
    QMenu* pmInformation = nullptr;
    QAction* pmInformationCopyToClipboard = nullptr;
    QUrl FPressedLink;
};

} // namespace app
