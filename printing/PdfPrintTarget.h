#pragma once

// A PDF file as a print target: written under a temporary name beside the file and renamed
// when the document ends whole, so that a failed or stopped print leaves no half file.

#include "PrintTarget.h"

#include <QPageLayout>

#include <memory>

class QPdfWriter;
class QSaveFile;

namespace printing {

class TCheckedOutput;

class TPdfPrintTarget final : public TPrintTarget {
public:
    TPdfPrintTarget(const QString& path, const QPageLayout& layout);
    ~TPdfPrintTarget() override;

    bool BeginDocument(const QString& title) override;
    bool NewPage() override;
    bool EndDocument(bool aborted) override;
    QPainter& Painter() override { return FPainter; }
    QRect PaperRect() const override;
    bool SplitsDocuments() const override { return false; }
    QString ErrorText() const override { return FError; }

private:
    QString FPath;
    QPageLayout FLayout;
    std::unique_ptr<QSaveFile> FFile;
    std::unique_ptr<TCheckedOutput> FOutput;
    std::unique_ptr<QPdfWriter> FWriter;
    QPainter FPainter;
    QString FError;
};

// The paper of a layout in canvas units, its origin at 0, 0.
QRect PaperRectOf(const QPageLayout& layout);

} // namespace printing
