#include "account/screens/MyAccountModifyInfoViewController.h"

#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;

MyAccountModifyInfoViewController::MyAccountModifyInfoViewController(const QString &content, QObject *parent)
    : platform::ViewController(parent), m_content(content)
{
}

void MyAccountModifyInfoViewController::viewDidLoad()
{
    platform::View *root = view();
    root->setBackgroundColor(Palette::dimBehindPopup);
    m_panel = new platform::View(root);
    m_panel->setBackgroundColor(Qt::white);
    m_actionContainerView = new platform::View(m_panel);
    m_actionContainerView->setBackgroundColor(QColor(248, 248, 248));
    m_closeButton = new platform::Button(m_actionContainerView);
    m_closeButton->setTitle(localText(QStringLiteral("关闭")));
    m_closeButton->setTitleColor(Palette::textGrey);
    m_closeButton->setTitleFont(AppFont::hyQiHei(16));
    m_modifyButton = new platform::Button(m_actionContainerView);
    m_modifyButton->setTitle(localText(QStringLiteral("修改")));
    m_modifyButton->setTitleColor(Palette::buttonOrange);
    m_modifyButton->setTitleFont(AppFont::hyQiHei(16));
    m_contentTextView = new platform::TextView(QRectF(), m_panel);
    m_contentTextView->setFont(AppFont::hyQiHei(15));
    m_contentTextView->setPlaceholder(localText(QStringLiteral("请输入简介")));
    m_contentTextView->setText(m_content);
    m_contentTextView->setTag(2);
    m_contentTextView->layer()->setBorderWidth(0.5);
    m_contentTextView->layer()->setBorderColor(QColor(200, 200, 200));
    connect(m_closeButton, &platform::Button::touchUpInside, this, &MyAccountModifyInfoViewController::tapCloseButton);
    connect(m_modifyButton, &platform::Button::touchUpInside, this, &MyAccountModifyInfoViewController::tapModifyButton);

    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, platform::Keyboard::willShowNotification, [this](const platform::Notification &notice) {
        m_keyboardHeight = notice.userInfo.value(QStringLiteral("frame")).toRectF().height();
        layoutPanel();
    });
    center.observe(this, platform::Keyboard::willHideNotification, [this](const platform::Notification &) {
        m_keyboardHeight = 0;
        layoutPanel();
    });
    layoutPanel();
}

void MyAccountModifyInfoViewController::viewDidLayoutSubviews()
{
    layoutPanel();
}

void MyAccountModifyInfoViewController::layoutPanel()
{
    if (!m_panel)
        return;
    const QRectF box = view()->bounds();
    const qreal barHeight = 44;
    const qreal panelHeight = 200;
    m_panel->setFrame(QRectF(0, box.height() - panelHeight - m_keyboardHeight, box.width(), panelHeight));
    m_contentTextView->setFrame(QRectF(12, 12, box.width() - 24, panelHeight - barHeight - 24));
    m_actionContainerView->setFrame(QRectF(0, panelHeight - barHeight, box.width(), barHeight));
    m_closeButton->setFrame(QRectF(0, 0, box.width() / 2, barHeight));
    m_modifyButton->setFrame(QRectF(box.width() / 2, 0, box.width() / 2, barHeight));
}

void MyAccountModifyInfoViewController::tapCloseButton()
{
    if (m_actionBlock)
        m_actionBlock(this, -1, QString());
}

void MyAccountModifyInfoViewController::tapModifyButton()
{
    const QString text = m_contentTextView->text();
    if (text.isEmpty()) {
        UIViewControllerHudTips::hud_showNormalTips(this, localText(QStringLiteral("请输入简介")));
        return;
    }
    if (m_actionBlock)
        m_actionBlock(this, 1, text);
}
