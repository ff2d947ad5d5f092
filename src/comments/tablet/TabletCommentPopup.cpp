#include "comments/tablet/TabletCommentPopup.h"

#include "foundation/screens/HudTips.h"
#include "foundation/screens/TabletPopupMetrics.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QPlainTextEdit>

using namespace UIViewControllerHudTips;

TabletCommentPopup::TabletCommentPopup(QSizeF size, QObject *parent) : TabletPopupCard(parent, size)
{
}

TabletCommentPopup::~TabletCommentPopup()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

void TabletCommentPopup::viewDidLoad()
{
    TabletPopupCard::viewDidLoad();
    m_titleLabel = addTitleLabel();
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_sureBtn = makeButton(QStringLiteral("确定发布"), SureTag, Palette::brandRed);
    m_cancelBtn = makeButton(QStringLiteral("取消"), CancelTag, Palette::popupCancel);
    handKeyboardOn();
}

void TabletCommentPopup::viewDidLayoutSubviews()
{
    TabletPopupCard::viewDidLayoutSubviews();
    if (!m_titleLabel)
        return;
    const QSizeF size = view()->bounds().size();
    m_titleLabel->setFrame(TabletPopupMetrics::titleFrame(size.width()));
    layoutButtonPair(m_sureBtn, m_cancelBtn, size.height() - TabletPopupMetrics::kButtonsTopFromBottom,
                     TabletPopupMetrics::kButtonHeight, TabletPopupMetrics::kMargin, TabletPopupMetrics::kButtonGap);
    layoutPopup(size);
}

platform::Button *TabletCommentPopup::makeButton(const QString &title, qint64 tag, const QColor &colour)
{
    platform::Button *button = addButton(localText(title), int(tag), colour);
    button->layer()->setMasksToBounds(true);
    return button;
}

void TabletCommentPopup::addContentTextView(int pointSize)
{
    m_contentTextView = new platform::TextView;
    m_contentTextView->setFont(AppFont::hyQiHei(pointSize));
    styleInput(m_contentTextView);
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
    showTip(localText(QStringLiteral("暂时无法发送，请稍后再试")), kCheckTipSeconds);
}

void TabletCommentPopup::keyboardShowOrHide(bool show)
{
    if (!show || isEditing())
        tellKeyboard(show);
}
