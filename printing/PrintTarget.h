#pragma once

// Where a print job's pages go: a printer, or a PDF file. Documents are begun and ended by the
// job; the painter draws in canvas units with the origin at the paper's top left corner.

#include <QPainter>
#include <QRect>
#include <QString>

namespace printing {

class TPrintTarget {
public:
    virtual ~TPrintTarget() = default;
    TPrintTarget(const TPrintTarget&) = delete;
    TPrintTarget& operator=(const TPrintTarget&) = delete;

    // Starts a document (a print job) titled title, its first page ready to draw.
    virtual bool BeginDocument(const QString& title) = 0;
    virtual bool NewPage() = 0;
    // Ends the document; aborted: the job was stopped or failed and is not to be kept.
    virtual bool EndDocument(bool aborted) = 0;
    virtual QPainter& Painter() = 0;
    // The paper in canvas units.
    virtual QRect PaperRect() const = 0;
    // A printer takes several jobs; a file is one document.
    virtual bool SplitsDocuments() const = 0;
    // The device makes the copies itself.
    virtual bool DeviceCopies() const { return false; }
    // Why the last step failed.
    virtual QString ErrorText() const = 0;

protected:
    TPrintTarget() = default;
};

// Scales painter to canvas units on its device.
void UseCanvasUnits(QPainter& painter);

} // namespace printing
