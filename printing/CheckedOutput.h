#pragma once

// A write-only device in front of another that remembers any write that did not go through
// whole. The PDF writer ignores short writes, and a file device reports a full disk on a large
// write only as a short one; without this a truncated file would look written.

#include <QIODevice>
#include <QString>

namespace printing {

class TCheckedOutput final : public QIODevice {
public:
    explicit TCheckedOutput(QIODevice& target);

    bool Failed() const { return FFailed; }
    // The system's reason for the first failed write.
    const QString& FailureText() const { return FFailureText; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& FTarget;
    bool FFailed = false;
    QString FFailureText;
};

} // namespace printing
