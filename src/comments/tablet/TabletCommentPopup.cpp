#include "comments/tablet/TabletCommentPopup.h"

#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QPlainTextEdit>

using namespace UIViewControllerHudTips;

TabletCommentPopup::TabletCommentPopup(QSizeF size, QObject *parent) : ZRBaseViewController(parent), m_size(size) {}

TabletCommentPopup::~TabletCommentPopup()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void TabletCommentPopup::loadView()
{
    ZRBaseViewController::loadView();
    // A popup is laid out at its own size, not the screen's.
    view()->setFrame(QRectF(QPointF(), m_size));
}

void TabletCommentPopup::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    navView()->setHidden(true);
    contentView()->setHidden(true);
    view()->setBackgroundColor(kCardColor);
    view()->layer()->setCornerRadius(8);
    view()->layer()->setMasksToBounds(true);
    m_titleLabel = new platform::Label;
    m_titleLabel->setFont(AppFont::hyQiHei(16));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    view()->addSubview(m_titleLabel);
    m_sureBtn = makeButton(QStringLiteral("确定发布"), SureTag, Palette::brandRed);
    m_cancelBtn = makeButton(QStringLiteral("取消"), CancelTag, QColor(90, 90, 90));

    QPointer<TabletCommentPopup> self(this);
    view()->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->hideKeyWord();
        },
        this));
    platform::Keyboard::watchFocus();
    platform::NotificationCenter &centre = platform::NotificationCenter::defaultCenter();
    centre.addObserver(this, platform::Keyboard::willShowNotification, [self](const platform::Notification &notification) {
        if (self)
            self->keyboardWillShow(notification);
    });
    centre.addObserver(this, platform::Keyboard::willHideNotification, [self](const platform::Notification &notification) {
        if (self)
            self->keyboardWillHide(notification);
    });
}

void TabletCommentPopup::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_titleLabel)
        return;
    const QSizeF size = view()->bounds().size();
    m_titleLabel->setFrame(QRectF(10, 8, size.width() - 20, 34));
    const qreal buttonWidth = (size.width() - 50) / 2;
    m_sureBtn->setFrame(QRectF(20, size.height() - 48, buttonWidth, 36));
    m_cancelBtn->setFrame(QRectF(30 + buttonWidth, size.height() - 48, buttonWidth, 36));
    layoutPopup(size);
}

platform::Button *TabletCommentPopup::makeButton(const QString &title, qint64 tag, const QColor &colour)
{
    auto *button = new platform::Button;
    button->setTag(int(tag));
    button->setTitleFont(AppFont::hyQiHei(15));
    for (platform::Button::State state :
         {platform::Button::State::Normal, platform::Button::State::Highlighted}) {
        button->setTitle(local(title), state);
        button->setTitleColor(Qt::white, state);
    }
    button->setBackgroundColor(colour);
    button->layer()->setCornerRadius(5);
    button->layer()->setMasksToBounds(true);
    connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { btnPress(sender); });
    view()->addSubview(button);
    return button;
}

QString TabletCommentPopup::local(const QString &text)
{
    return text.isNull() ? text : LocaleService::sharedInstance().localString(text);
}

void TabletCommentPopup::addContentTextView(int pointSize)
{
    m_contentTextView = new platform::TextView;
    m_contentTextView->setFont(AppFont::hyQiHei(pointSize));
    m_contentTextView->setBackgroundColor(Qt::white);
    m_contentTextView->layer()->setCornerRadius(5);
    m_contentTextView->layer()->setMasksToBounds(true);
    view()->addSubview(m_contentTextView);
}

QString TabletCommentPopup::currentText() const
{
    return m_contentTextView ? m_contentTextView->text() : QString();
}

void TabletCommentPopup::hideKeyWord()
{
    if (m_contentTextView)
        m_contentTextView->resignFirstResponder();
}

bool TabletCommentPopup::isEditing() const
{
    return m_contentTextView && m_contentTextView->editor()->hasFocus();
}

void TabletCommentPopup::btnPress(platform::Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == SureTag) {
        confirm();
        return;
    }
    // Cancel hands over what stands in the box, unchecked.
    tellPublished(currentText(), sender->tag());
}

void TabletCommentPopup::tellHostPublished(qint64 tag)
{
    if (auto *host = dynamic_cast<CommentPopupHost *>(m_host.data()))
        host->formPublished(this, tag);
}

void TabletCommentPopup::tellHostKeyboard(bool shown)
{
    if (auto *host = dynamic_cast<CommentPopupHost *>(m_host.data()))
        host->formKeyboardShowOrHide(this, shown);
}

void TabletCommentPopup::beginSending()
{
    m_sending = true;
    hud_show(this);
}

void TabletCommentPopup::postAnswered(const QString &text)
{
    if (!m_sending)
        return;
    m_sending = false;
    hud_hide(this);
    if (text == QLatin1String("200") || text == QLatin1String("201")) {
        tellPublished(currentText(), SureTag);
        return;
    }
    if (!text.isEmpty())
        hud_showTips(this, text, kFailureTipSeconds);
}

void TabletCommentPopup::showTip(const QString &text, double seconds)
{
    UIViewZRProgressHUB::showHUDWithDetailText(view(), text, seconds);
}

void TabletCommentPopup::tellCannotSend()
{
    showTip(local(QStringLiteral("暂时无法发送，请稍后再试")), kCheckTipSeconds);
}

void TabletCommentPopup::keyboardWillShow(const platform::Notification &)
{
    if (isEditing())
        tellKeyboard(true);
}

void TabletCommentPopup::keyboardWillHide(const platform::Notification &)
{
    tellKeyboard(false);
}
