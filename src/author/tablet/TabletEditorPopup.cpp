/*
 * Builds a dark rounded card with two buttons and leaves inputs, layout and reactions to a
 * subclass. Loading creates the buttons and the tap and keyboard hooks, and later layout passes
 * hand over to layoutPopup, which can place the buttons through layoutButtons. Keyboard changes
 * reach the subclass by two roads: the platform's notifications and the focus events of inputs
 * given to watchInput.
 */
#include "author/tablet/TabletEditorPopup.h"

#include "account/screens/AccountScreenKit.h"
#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"

#include <QEvent>

using AccountScreenKit::localString;

TabletEditorPopup::TabletEditorPopup(QObject *parent) : ZRBaseViewController(parent) {}

TabletEditorPopup::~TabletEditorPopup()
{
    // The keyboard handlers capture this and call the subclass's virtuals, so they must not
    // outlive the popup.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void TabletEditorPopup::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    platform::View *root = view();
    navView()->hide();
    contentView()->hide();
    root->setBackgroundColor(QColor(38, 38, 38));
    root->layer()->setCornerRadius(8);
    root->layer()->setMasksToBounds(true);
    m_sureBtn = makeButton(QStringLiteral("确定"), SureTag, QColor(252, 135, 39));
    m_cancelBtn = makeButton(QStringLiteral("取消"), CancelTag, QColor(110, 110, 110));
    root->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { hideKeyWord(); }, this));
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, platform::Keyboard::willShowNotification,
                   [this](const platform::Notification &) { keyboardShowOrHide(true); });
    center.observe(this, platform::Keyboard::willHideNotification,
                   [this](const platform::Notification &) { keyboardShowOrHide(false); });
}

void TabletEditorPopup::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // Until viewDidLoad has made the buttons there is nothing to place, and layoutButtons uses
    // both without a check.
    if (m_sureBtn)
        layoutPopup();
}

platform::Button *TabletEditorPopup::makeButton(const QString &title, int tag, const QColor &colour)
{
    platform::Button *button = AccountScreenKit::makeCardButton(view(), title, tag, colour);
    // The button is captured so that btnPress receives the pressed one.
    connect(button, &platform::Button::touchUpInside, this, [this, button] { btnPress(button); });
    return button;
}

void TabletEditorPopup::styleInput(platform::View *input)
{
    input->setBackgroundColor(Qt::white);
    input->layer()->setCornerRadius(5);
    input->layer()->setMasksToBounds(true);
}

void TabletEditorPopup::watchInput(QWidget *input)
{
    input->installEventFilter(this);
}

bool TabletEditorPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && platform::Keyboard::isShown())
        keyboardShowOrHide(true);
    // The filter only looks on: the base class decides whether the event goes further.
    return ZRBaseViewController::eventFilter(watched, event);
}

void TabletEditorPopup::layoutButtons(qreal top)
{
    const qreal w = view()->width();
    // Three margins frame two equal buttons: a width of 400 gives (400 - 60) / 2 = 170, so confirm
    // spans 20 to 190 and cancel 210 to 380.
    const qreal buttonWidth = (w - 3 * kMargin) / 2;
    m_sureBtn->setFrame(QRectF(kMargin, top, buttonWidth, kButtonHeight));
    m_cancelBtn->setFrame(QRectF(2 * kMargin + buttonWidth, top, buttonWidth, kButtonHeight));
}
