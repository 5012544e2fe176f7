#pragma once

// The picture at the side of the export wizard: a stack of font pages beside a globe,
// painted in code so that it follows the dialog's size and needs no image file.

#include <QWidget>

namespace webexport {

class TExportWizardPicture : public QWidget {
public:
    explicit TExportWizardPicture(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace webexport
