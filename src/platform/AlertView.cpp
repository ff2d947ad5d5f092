#include "platform/AlertView.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CollectionView.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/LastTouch.h"
#include "platform/TableViewCell.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

QList<QPointer<AlertView>> &shown()
{
    static QList<QPointer<AlertView>> alerts;
    return alerts;
}

constexpr qreal kAlertWidth = 270;
constexpr qreal kButtonHeight = 44;
constexpr qreal kSheetMargin = 8;
constexpr qreal kPopoverWidth = 272;
constexpr qreal kPopoverMargin = 10;
constexpr qreal kArrowWidth = 26;
constexpr qreal kArrowHeight = 13;
constexpr qreal kCardRadius = 12;
const QColor kBlue(0, 122, 255);
// The grey of the lines between the texts and the buttons and between the buttons.
const QColor kHairline(219, 219, 223);
constexpr qreal kHairlineWidth = 0.5;

// The popover's arrow: a triangle in the colour of the card's edge it stands on, its tip
// at the control.
class PopoverArrow : public View {
public:
    explicit PopoverArrow(QWidget *parent) : View(parent) {}
    void set(bool pointsUp, const QColor &colour)
    {
        m_up = pointsUp;
        m_colour = colour;
        update();
    }

protected:
    void drawContent(QPainter &painter) override
    {
        const QRectF box = bounds();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        const QPointF tip(box.center().x(), m_up ? 0 : box.height());
        const qreal base = m_up ? box.height() : 0;
        painter.drawPolygon(QPolygonF{tip, QPointF(0, base), QPointF(box.width(), base)});
    }

private:
    bool m_up = true;
    QColor m_colour;
};

// The control the last press landed in, in the window: the button or the row under the
// finger, else a view that takes taps, else the point itself. Empty without a press in
// `window`.
QRectF lastTouchedControl(QWidget *window)
{
    QWidget *pressed = LastTouch::view();
    if (!pressed || pressed->window() != window)
        return QRectF();
    for (QWidget *widget = pressed; widget && widget != window; widget = widget->parentWidget()) {
        auto *view = qobject_cast<View *>(widget);
        const bool control = qobject_cast<Button *>(widget) || qobject_cast<TableViewCell *>(widget)
                             || qobject_cast<CollectionViewCell *>(widget) || (view && !view->gestureRecognizers().isEmpty());
        if (control)
            return QRectF(widget->mapTo(window, QPoint()), QSizeF(widget->size()));
    }
    return QRectF(LastTouch::windowPoint(), QSizeF(1, 1));
}

} // namespace

AlertView::AlertView(Style style, const QString &title, const QString &message)
    : m_style(style), m_title(title), m_message(message)
{
    m_titleLabel = new Label(card());
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setNumberOfLines(0);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPixelSize(style == Style::Alert ? 17 : 13);
    titleFont.setBold(style == Style::Alert);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setTextColor(style == Style::Alert ? QColor(Qt::black) : QColor(143, 143, 143));
    m_titleLabel->setText(title);
    m_messageLabel = new Label(card());
    m_messageLabel->setTextAlignment(Qt::AlignCenter);
    m_messageLabel->setNumberOfLines(0);
    QFont messageFont = m_messageLabel->font();
    messageFont.setPixelSize(13);
    m_messageLabel->setFont(messageFont);
    m_messageLabel->setText(message);
}

AlertView *AlertView::alert(const QString &title, const QString &message, const QString &cancelButtonTitle,
                            const QStringList &otherButtonTitles)
{
    auto *alert = new AlertView(Style::Alert, title, message);
    if (!cancelButtonTitle.isEmpty()) {
        alert->m_cancelIndex = 0;
        alert->addButton(cancelButtonTitle, true, kBlue);
    }
    for (const QString &other : otherButtonTitles)
        alert->addButton(other, false, kBlue);
    return alert;
}

AlertView *AlertView::actionSheet(const QString &title, const QString &cancelButtonTitle,
                                  const QString &destructiveButtonTitle, const QStringList &otherButtonTitles)
{
    auto *sheet = new AlertView(Style::ActionSheet, title, QString());
    if (!destructiveButtonTitle.isEmpty())
        sheet->addButton(destructiveButtonTitle, false, QColor(255, 59, 48));
    for (const QString &other : otherButtonTitles)
        sheet->addButton(other, false, kBlue);
    if (!cancelButtonTitle.isEmpty()) {
        sheet->m_cancelIndex = sheet->numberOfButtons();
        sheet->addButton(cancelButtonTitle, true, kBlue);
    }
    return sheet;
}

void AlertView::addButton(const QString &title, bool bold, const QColor &color)
{
    const int index = numberOfButtons();
    m_buttonTitles.append(title);
    auto *button = new Button(card());
    button->setTitle(title);
    button->setTitleColor(color);
    QFont font = button->titleFont();
    font.setPixelSize(m_style == Style::Alert ? 17 : 20);
    font.setBold(bold);
    button->setTitleFont(font);
    connect(button, &Button::touchUpInside, this, [this, index] { dismissWithClickedButtonIndex(index); });
    m_buttons.append(button);
}

void AlertView::show()
{
    Window *window = Window::keyWindow();
    if (!window) {
        QTimer::singleShot(0, this, [this] { dismissWithClickedButtonIndex(m_cancelIndex); });
        return;
    }
    if (m_style == Style::ActionSheet && Device::isTablet()) {
        m_popover = true;
        m_anchor = lastTouchedControl(window);
        // A popover leaves the screen in full view; a tap beside it cancels.
        setBackgroundColor(Qt::transparent);
        card()->layer()->setShadowOpacity(0.25);
        card()->layer()->setShadowRadius(12);
        card()->layer()->setShadowOffset(QPointF(0, 2));
        card()->addGestureRecognizer(new TapGestureRecognizer([](TapGestureRecognizer *) {}, card()));
        addGestureRecognizer(
            new TapGestureRecognizer([this](TapGestureRecognizer *) { dismissWithClickedButtonIndex(m_cancelIndex); }, this));
        m_arrow = new PopoverArrow(this);
    }
    shown().append(this);
    coverKeyWindow();
    connect(window, &Window::goingAway, this, [this] { dismissWithClickedButtonIndex(m_cancelIndex); });
}

void AlertView::dismissWithClickedButtonIndex(int index)
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    shown().removeAll(QPointer<AlertView>(this));
    hide();
    const Handler handler = m_handler;
    if (handler)
        handler(this, index);
    deleteLater();
}

QList<AlertView *> AlertView::visibleAlerts()
{
    QList<AlertView *> alerts;
    for (const QPointer<AlertView> &alert : std::as_const(shown())) {
        if (alert)
            alerts.append(alert);
    }
    return alerts;
}

void AlertView::layoutSubviews()
{
    const QRectF area = bounds();
    const qreal width = m_popover ? kPopoverWidth : m_style == Style::Alert ? kAlertWidth : area.width() - 2 * kSheetMargin;
    const qreal textWidth = width - 32;
    qreal y = m_title.isEmpty() && m_message.isEmpty() ? 0 : 18;
    auto place = [&](Label *label, const QString &text) {
        label->setVisible(!text.isEmpty());
        if (text.isEmpty())
            return;
        const QRectF needed = QFontMetricsF(label->font()).boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap, text);
        label->setFrame(QRectF(16, y, textWidth, std::ceil(needed.height()) + 2));
        y += label->frame().height() + 4;
    };
    place(m_titleLabel, m_title);
    place(m_messageLabel, m_message);
    if (y > 0)
        y += 10;
    // Two alert buttons share a row; any other count stacks them. The card is one light
    // piece: a hairline parts the texts from the buttons and each button from the next.
    const bool sideBySide = m_style == Style::Alert && m_buttons.size() == 2;
    const bool cancelApart = m_style == Style::ActionSheet && m_cancelIndex >= 0;
    // Stacked alert buttons put the cancel button last, at the foot of the card.
    QList<int> order;
    for (int i = 0; i < m_buttons.size(); ++i)
        order.append(i);
    if (m_style == Style::Alert && !sideBySide && m_cancelIndex >= 0)
        order.move(m_cancelIndex, order.size() - 1);
    QList<QRectF> lines;
    for (int slot = 0; slot < order.size(); ++slot) {
        const int i = order.at(slot);
        Button *button = m_buttons.at(i);
        if (cancelApart && i == m_cancelIndex) {
            button->setVisible(!m_popover);
            continue;
        }
        if (y > 0 && (!sideBySide || slot == 0))
            lines.append(QRectF(0, y, width, kHairlineWidth));
        if (sideBySide && slot == 1) {
            lines.append(QRectF(width / 2 - kHairlineWidth, y + kHairlineWidth, kHairlineWidth, kButtonHeight));
            button->setFrame(QRectF(width / 2, y + kHairlineWidth, width / 2, kButtonHeight));
        } else if (sideBySide) {
            button->setFrame(QRectF(0, y + kHairlineWidth, width / 2 - kHairlineWidth, kButtonHeight));
        } else {
            button->setFrame(QRectF(0, y + kHairlineWidth, width, kButtonHeight - kHairlineWidth));
            y += kButtonHeight;
        }
    }
    if (sideBySide)
        y += kButtonHeight;
    while (m_hairlines.size() < lines.size()) {
        auto *line = new View(card());
        line->setBackgroundColor(kHairline);
        m_hairlines.append(line);
    }
    for (int i = 0; i < m_hairlines.size(); ++i) {
        m_hairlines.at(i)->setVisible(i < lines.size());
        if (i < lines.size())
            m_hairlines.at(i)->setFrame(lines.at(i));
    }
    if (m_style == Style::Alert) {
        card()->setFrame(QRectF((area.width() - width) / 2, (area.height() - y) / 2, width, y));
        return;
    }
    if (m_popover) {
        layOutPopover(width, y);
        return;
    }
    qreal bottom = area.height() - kSheetMargin;
    if (cancelApart) {
        Button *cancel = m_buttons.at(m_cancelIndex);
        auto *cancelBox = qobject_cast<View *>(cancel->parentWidget());
        if (cancelBox == card()) {
            cancelBox = new View(this);
            cancelBox->setBackgroundColor(card()->backgroundColor());
            cancelBox->layer()->setCornerRadius(12);
            cancelBox->layer()->setMasksToBounds(true);
            cancelBox->addSubview(cancel);
        }
        cancelBox->setFrame(QRectF(kSheetMargin, bottom - kButtonHeight, width, kButtonHeight));
        cancel->setFrame(QRectF(0, 0, width, kButtonHeight));
        bottom -= kButtonHeight + kSheetMargin;
    }
    card()->setFrame(QRectF(kSheetMargin, bottom - y, width, y));
}

void AlertView::layOutPopover(qreal width, qreal height)
{
    const QRectF area = bounds();
    // Without a control to point at, the popover stands in the middle, without an arrow.
    if (m_anchor.isNull()) {
        m_arrow->hide();
        card()->setFrame(QRectF((area.width() - width) / 2, (area.height() - height) / 2, width, height));
        return;
    }
    // Under the control when the popover fits there, else over it.
    const qreal reach = kArrowHeight + height + kPopoverMargin;
    const bool below = m_anchor.bottom() + reach <= area.height() || m_anchor.top() - reach < 0;
    const qreal left = qBound(kPopoverMargin, m_anchor.center().x() - width / 2, area.width() - kPopoverMargin - width);
    const qreal top = below ? qMin(m_anchor.bottom() + kArrowHeight, area.height() - kPopoverMargin - height)
                            : qMax(kPopoverMargin, m_anchor.top() - kArrowHeight - height);
    card()->setFrame(QRectF(left, top, width, height));
    // The arrow runs a point into the card, so no seam shows between them.
    const qreal tip = qBound(left + kCardRadius + kArrowWidth / 2, m_anchor.center().x(),
                             left + width - kCardRadius - kArrowWidth / 2);
    auto *arrow = static_cast<PopoverArrow *>(m_arrow);
    arrow->set(below, card()->backgroundColor().color());
    m_arrow->setFrame(below ? QRectF(tip - kArrowWidth / 2, top - kArrowHeight, kArrowWidth, kArrowHeight + 1)
                            : QRectF(tip - kArrowWidth / 2, top + height - 1, kArrowWidth, kArrowHeight + 1));
    m_arrow->show();
    m_arrow->raise();
}

} // namespace platform
