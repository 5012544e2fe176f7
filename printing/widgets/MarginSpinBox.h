#pragma once

// A margin in millimetres with one decimal: "." is the decimal separator whatever the
// locale, and a text that is not such a number reads as 20.0.

#include <QDoubleSpinBox>

namespace printing {

class TMarginSpinBox final : public QDoubleSpinBox {
public:
    explicit TMarginSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& position) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void fixup(QString& input) const override;
};

} // namespace printing
