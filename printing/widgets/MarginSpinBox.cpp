#include "MarginSpinBox.h"

#include "printing/ReportSettings.h"

namespace printing {

TMarginSpinBox::TMarginSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setDecimals(1);
    setRange(0.0, 999.9);
    setSingleStep(1.0);
    setLocale(QLocale::c());
    setKeyboardTracking(false);
}

QValidator::State TMarginSpinBox::validate(QString&, int&) const
{
    // Anything may be typed; what is not a margin becomes 20.0 when it is read.
    return QValidator::Acceptable;
}

double TMarginSpinBox::valueFromText(const QString& text) const
{
    return MarginOfText(text);
}

QString TMarginSpinBox::textFromValue(double value) const
{
    return QString::asprintf("%.1f", value);
}

void TMarginSpinBox::fixup(QString& input) const
{
    input = textFromValue(MarginOfText(input));
}

} // namespace printing
