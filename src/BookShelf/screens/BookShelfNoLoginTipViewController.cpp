#include "BookShelf/screens/BookShelfNoLoginTipViewController.h"

#include "BookShelf/screens/ShelfLook.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

void BookShelfNoLoginTipViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(242, 242, 242));
    m_tipLabel = new platform::Label(view());
    m_tipLabel->setFont(ShelfLook::font(15));
    m_tipLabel->setTextColor(Palette::textGrey);
    m_tipLabel->setTextAlignment(Qt::AlignCenter);
    m_tipLabel->setNumberOfLines(2);
    m_tipLabel->setText(localText("收藏只有登陆后才能看得到哦\n快点戳我注册吧"));
    m_button = new platform::Button(view());
    m_button->setTitle(localText("登录"));
    m_button->setTitleFont(ShelfLook::font(16));
    m_button->setTitleColor(Qt::white);
    m_button->setBackgroundColor(ShelfLook::orange());
    m_button->layer()->setCornerRadius(4);
    connect(m_button, &platform::Button::touchUpInside, this, [this] { buttonPress(); });
    viewDidLayoutSubviews();
}

void BookShelfNoLoginTipViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    if (!m_tipLabel)
        return;
    const qreal w = view()->frame().width();
    const qreal top = qMax(40.0, view()->frame().height() * 0.25);
    m_tipLabel->setFrame(QRectF(20, top, qMax(0.0, w - 40), 50));
    m_button->setFrame(QRectF(w / 2 - 60, top + 70, 120, 40));
}

void BookShelfNoLoginTipViewController::buttonPress()
{
    if (platform::Device::isTablet())
        openLoginViewController();
    else
        openPhoneLoginViewController();
}

void BookShelfNoLoginTipViewController::openLoginViewController()
{
    platform::ViewController *login = AppService::screenNamed(HubScreenNames::tabletLogin);
    if (!login)
        return;
    auto *stack = new platform::NavigationController(login);
    stack->setModalPresentationStyle(platform::ViewController::ModalPresentationStyle::FormSheet);
    presentViewController(stack, true);
}

void BookShelfNoLoginTipViewController::openPhoneLoginViewController()
{
    AppService::pushScreenNamed(HubScreenNames::phoneLogin, parentViewController());
}
