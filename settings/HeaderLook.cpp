/*
 * Switches list headers between the application's style and a proxy style that paints horizontal
 * header sections itself. One proxy is shared by all headers. It is rebuilt when the application
 * style's name no longer matches its base. Headers opt in through FollowHeaderLook, which tags
 * them with a dynamic property. SetOwnerDrawnHeaders stores the global switch, restyles every
 * tagged widget, and schedules deletion of a proxy that was replaced along the way.
 */
#include "settings/HeaderLook.h"

#include <QApplication>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionHeader>

namespace settings {

namespace {

// Dynamic property marking headers that follow the switch; SetOwnerDrawnHeaders restyles only
// widgets carrying it.
const char* const kFollowsProperty = "quillmarkFollowsHeaderLook";

const QColor kGradientTop(0xf8, 0xf8, 0xf8);
const QColor kGradientEnd(223, 223, 223);
const QColor kBottomLine(127, 127, 127);
const QColor kSeparator(128, 128, 128);
constexpr int kSeparatorTopGap = 2;
constexpr int kSeparatorBottomGap = 3;

// Draws the sections of horizontal headers; labels, sort arrows and everything else come
// from the application's style underneath.
class THeaderLookStyle final : public QProxyStyle {
public:
    explicit THeaderLookStyle(QStyle* base)
        : QProxyStyle(base)
    {
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // Only horizontal sections and the horizontal empty area are painted here; vertical
        // headers and all other elements go to the base style.
        if (element == CE_HeaderSection) {
            const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
            if (header && header->orientation == Qt::Horizontal) {
                DrawSection(*header, *painter);
                return;
            }
        }
        // The area right of the last section gets a plain button-coloured fill instead of the base
        // style's look.
        if (element == CE_HeaderEmptyArea && (option->state & State_Horizontal)) {
            painter->fillRect(option->rect, option->palette.button());
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    // The first visual section (Beginning or OnlyOneSection) gets the gradient and bottom line;
    // pressed, the gradient starts at its end colour and so looks flat. Every other section gets a
    // flat fill (mid when pressed) and a separator at its right edge.
    static void DrawSection(const QStyleOptionHeader& option, QPainter& painter)
    {
        const QRect r = option.rect;
        const bool pressed = option.state & State_Sunken;
        const bool leftmost = option.position == QStyleOptionHeader::Beginning
            || option.position == QStyleOptionHeader::OnlyOneSection;
        painter.save();
        if (leftmost) {
            QLinearGradient gradient(r.topLeft(), r.bottomLeft());
            gradient.setColorAt(0, pressed ? kGradientEnd : kGradientTop);
            gradient.setColorAt(1, kGradientEnd);
            painter.fillRect(r, gradient);
            painter.setPen(kBottomLine);
            painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        } else {
            painter.fillRect(r, pressed ? option.palette.mid() : option.palette.button());
            // From 2 pixels below the top to 3 pixels above the bottom, both ends excluded.
            const int top = r.top() + kSeparatorTopGap;
            // Example: a section at top 0 and 20 pixels high draws rows 2 to 16. Below 6 pixels
            // high, last falls under top and no line is drawn.
            const int last = r.top() + r.height() - kSeparatorBottomGap - 1;
            if (last >= top) {
                painter.setPen(kSeparator);
                painter.drawLine(r.right(), top, r.right(), last);
            }
        }
        painter.restore();
    }
};

// Global switch and shared proxy. The QPointer becomes null once the proxy is deleted.
bool gOwnerDrawn = false;
QPointer<THeaderLookStyle> gStyle;

QString ApplicationStyleName()
{
    // An empty name when there is no application style. The factory then returns null and Fusion
    // is used.
    return QApplication::style() ? QApplication::style()->name() : QString();
}

// One drawing style for all headers, over the style the application uses now.
THeaderLookStyle* HeaderStyle()
{
    // The proxy is reused while its base style's name matches the application's, ignoring case.
    const QString name = ApplicationStyleName();
    if (gStyle && gStyle->baseStyle() && gStyle->baseStyle()->name().compare(name, Qt::CaseInsensitive) == 0)
        return gStyle;
    QStyle* base = QStyleFactory::create(name);
    if (!base)
        base = QStyleFactory::create(QStringLiteral("Fusion"));
    auto* style = new THeaderLookStyle(base);
    // Parented to the application object, so it lives until SetOwnerDrawnHeaders schedules it for
    // deletion or the application ends.
    style->setParent(qApp);
    gStyle = style;
    return style;
}

void ApplyLook(QHeaderView& header)
{
    // A null style returns the header to the application style; the viewport update repaints it at
    // once.
    header.setStyle(gOwnerDrawn ? HeaderStyle() : nullptr);
    header.viewport()->update();
}

} // namespace

void FollowHeaderLook(QHeaderView& header)
{
    header.setProperty(kFollowsProperty, true);
    // It is also applied when the header already carries a proxy while the switch is off, so such
    // a header reverts to the plain style.
    if (gOwnerDrawn || HeaderOwnerDrawn(header))
        ApplyLook(header);
}

void SetOwnerDrawnHeaders(bool ownerDrawn)
{
    // Captured before restyling, because HeaderStyle may replace gStyle during the loop.
    const QPointer<THeaderLookStyle> previous = gStyle;
    gOwnerDrawn = ownerDrawn;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->property(kFollowsProperty).toBool())
            ApplyLook(*header);
    // A style made over an earlier application style is no longer used by any header.
    if (previous && previous != gStyle)
        previous->deleteLater();
}

bool OwnerDrawnHeaders()
{
    return gOwnerDrawn;
}

bool HeaderOwnerDrawn(const QHeaderView& header)
{
    // Reflects the header's current style, not the global switch.
    return dynamic_cast<const THeaderLookStyle*>(header.style()) != nullptr;
}

} // namespace settings
