#include "foundation/screens/TabletPopupCard.h"

#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <QEvent>

TabletPopupCard::TabletPopupCard(QObject *parent, QSizeF size) : ZRBaseViewController(parent), m_size(size)
{
}

TabletPopupCard::~TabletPopupCard() = default;

void TabletPopupCard::loadView()
{
    ZRBaseViewController::loadView();
    // A popup of its own size is laid out at that size, not the screen's.
    if (!m_size.isEmpty())
        view()->setFrame(QRectF(QPointF(), m_size));
}

void TabletPopupCard::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    navView()->setHidden(true);
    contentView()->setHidden(true);
    view()->setBackgroundColor(kCardColor);
    view()->layer()->setCornerRadius(8);
    view()->layer()->setMasksToBounds(true);
}

void TabletPopupCard::handKeyboardOn()
{
    view()->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { hideKeyWord(); }, this));
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, platform::Keyboard::willShowNotification,
                   [this](const platform::Notification &) { keyboardShowOrHide(true); });
    center.observe(this, platform::Keyboard::willHideNotification,
                   [this](const platform::Notification &) { keyboardShowOrHide(false); });
}

void TabletPopupCard::watchInput(QWidget *input)
{
    input->installEventFilter(this);
}

bool TabletPopupCard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && platform::Keyboard::isShown())
        keyboardShowOrHide(true);
    return ZRBaseViewController::eventFilter(watched, event);
}

platform::Label *TabletPopupCard::addTitleLabel()
{
    auto *label = new platform::Label;
    label->setFont(AppFont::hyQiHei(16));
    label->setTextColor(Qt::white);
    view()->addSubview(label);
    return label;
}

platform::Button *TabletPopupCard::addButton(const QString &shownTitle, int tag, const QColor &colour)
{
    auto *button = new platform::Button;
    button->setTag(tag);
    button->setTitleFont(AppFont::hyQiHei(15));
    for (platform::Button::State state : {platform::Button::State::Normal, platform::Button::State::Highlighted}) {
        button->setTitle(shownTitle, state);
        button->setTitleColor(Qt::white, state);
    }
    button->setBackgroundColor(colour);
    button->layer()->setCornerRadius(5);
    connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { btnPress(sender); });
    view()->addSubview(button);
    return button;
}

void TabletPopupCard::layoutButtonPair(platform::Button *left, platform::Button *right, qreal top, qreal height,
                                       qreal margin, qreal gap)
{
    const qreal buttonWidth = (view()->width() - 2 * margin - gap) / 2;
    left->setFrame(QRectF(margin, top, buttonWidth, height));
    right->setFrame(QRectF(margin + buttonWidth + gap, top, buttonWidth, height));
}

void TabletPopupCard::styleInput(platform::View *input)
{
    input->setBackgroundColor(Qt::white);
    input->layer()->setCornerRadius(5);
    input->layer()->setMasksToBounds(true);
    // A one-line field in such a box is the phone's rounded-rect field, its text clear of
    // the rounded edge.
    if (auto *field = qobject_cast<platform::TextField *>(input))
        field->setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
}
