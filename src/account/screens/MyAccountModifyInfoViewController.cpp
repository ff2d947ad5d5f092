#include "account/screens/MyAccountModifyInfoViewController.h"

#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Animation.h"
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
    m_modifyChapterTextFieldContainer = new platform::View(m_panel);
    m_modifyChapterTextFieldContainer->setBackgroundColor(Qt::white);
    m_modifyChapterTextFieldContainer->layer()->setBorderWidth(hairline());
    m_modifyChapterTextFieldContainer->layer()->setBorderColor(Palette::hairline);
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
    // The bar's two separators: one along its top, one between the buttons.
    m_actionContainerLine = new platform::View(m_actionContainerView);
    m_actionContainerLine->setBackgroundColor(Palette::hairline);
    m_buttonsLine = new platform::View(m_actionContainerView);
    m_buttonsLine->setBackgroundColor(Palette::hairline);
    m_contentTextView = new platform::TextView(QRectF(), m_modifyChapterTextFieldContainer);
    m_contentTextView->setFont(AppFont::hyQiHei(15));
    m_contentTextView->setPlaceholder(localText(QStringLiteral("请输入简介")));
    m_contentTextView->setText(m_content);
    m_contentTextView->setTag(2);
    connect(m_closeButton, &platform::Button::touchUpInside, this, &MyAccountModifyInfoViewController::tapCloseButton);
    connect(m_modifyButton, &platform::Button::touchUpInside, this, &MyAccountModifyInfoViewController::tapModifyButton);
    layoutPanel();
}

void MyAccountModifyInfoViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, platform::Keyboard::willShowNotification, [this](const platform::Notification &notice) {
        keyboardWillShow(notice.userInfo.value(platform::Keyboard::frameKey).toRectF(),
                         notice.userInfo.value(platform::Keyboard::durationKey).toDouble());
    });
    center.observe(this, platform::Keyboard::willHideNotification, [this](const platform::Notification &notice) {
        keyboardWillHide(notice.userInfo.value(platform::Keyboard::durationKey).toDouble());
    });
}

void MyAccountModifyInfoViewController::viewDidDisappear(bool animated)
{
    auto &center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, platform::Keyboard::willShowNotification);
    center.removeObserver(this, platform::Keyboard::willHideNotification);
    platform::ViewController::viewDidDisappear(animated);
}

void MyAccountModifyInfoViewController::keyboardWillShow(const QRectF &keyboard, double seconds)
{
    m_keyboardHeight = keyboard.height();
    layoutPanel(seconds);
}

void MyAccountModifyInfoViewController::keyboardWillHide(double seconds)
{
    m_keyboardHeight = 0;
    layoutPanel(seconds);
}

void MyAccountModifyInfoViewController::viewDidLayoutSubviews()
{
    layoutPanel();
}

void MyAccountModifyInfoViewController::layoutPanel(double seconds)
{
    if (!m_panel)
        return;
    const QRectF box = view()->bounds();
    const qreal barHeight = 44;
    const qreal panelHeight = 200;
    const qreal line = hairline();
    m_modifyChapterTextFieldContainer->setFrame(QRectF(12, 12, box.width() - 24, panelHeight - barHeight - 24));
    m_contentTextView->setFrame(m_modifyChapterTextFieldContainer->bounds().adjusted(line, line, -line, -line));
    m_actionContainerView->setFrame(QRectF(0, panelHeight - barHeight, box.width(), barHeight));
    m_actionContainerLine->setFrame(QRectF(0, 0, box.width(), line));
    m_closeButton->setFrame(QRectF(0, line, box.width() / 2, barHeight - line));
    m_modifyButton->setFrame(QRectF(box.width() / 2, line, box.width() / 2, barHeight - line));
    m_buttonsLine->setFrame(QRectF(box.width() / 2, line, line, barHeight - line));
    const QRectF panel(0, box.height() - panelHeight - m_keyboardHeight, box.width(), panelHeight);
    if (seconds > 0) {
        platform::Animation animation(seconds);
        animation.frame(m_panel, panel).start();
    } else {
        m_panel->setFrame(panel);
    }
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
