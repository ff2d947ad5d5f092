#include "detail/phone/NovelDetailActionTicketViewController.h"

#include "account/AccountService.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/FrameColumn.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"

using namespace UIViewControllerHudTips;

namespace {
constexpr qreal kLineHeight = 24;
constexpr qreal kMessageHeight = 100;
} // namespace

NovelDetailActionTicketViewController *
NovelDetailActionTicketViewController::instanceWithViewModel(std::shared_ptr<NovelDetailViewModel> viewModel)
{
    return new NovelDetailActionTicketViewController(std::move(viewModel));
}

NovelDetailActionTicketViewController::NovelDetailActionTicketViewController(std::shared_ptr<NovelDetailViewModel> viewModel,
                                                                             QObject *parent)
    : NovelDetailActionDialog(std::move(viewModel), true, parent)
{
}

void NovelDetailActionTicketViewController::viewDidLoad()
{
    NovelDetailActionDialog::viewDidLoad();
    m_keyboardOpen = false;
    titleLabel()->setText(localText("给本书投月票"));
    m_tipsLabel = new platform::Label;
    m_tipsLabel->setFont(AppFont::hyQiHei(13));
    m_tipsLabel->setTextColor(Palette::popupHint);
    m_tipsLabel->setTextAlignment(Qt::AlignCenter);
    m_tipsLabel->setText(localText("好作品，需要您的鼓励支持"));
    m_moneyLabel = new platform::Label;
    m_moneyLabel->setTextAlignment(Qt::AlignCenter);
    m_msgTextView = new platform::TextView;
    m_msgTextView->setFont(AppFont::hyQiHei(14));
    m_msgTextView->setBackgroundColor(Qt::white);
    m_msgTextView->layer()->setCornerRadius(4);
    m_msgTextView->setText(localText("好看！月票支持一下！"));
    setButtonTitles(QStringLiteral("投票一张"), QStringLiteral("取消"));
    for (platform::View *part : std::initializer_list<platform::View *>{m_tipsLabel, m_moneyLabel, m_msgTextView})
        mainView()->addSubview(part);
    updateMoney();
    QPointer<NovelDetailActionTicketViewController> self(this);
    keep(viewModel()->payTicketSignal().subscribe([self](const QVariantMap &result) {
        if (self)
            self->showResult(result);
    }));
}

void NovelDetailActionTicketViewController::viewWillAppear(bool animated)
{
    NovelDetailActionDialog::viewWillAppear(animated);
    platform::NotificationCenter &centre = platform::NotificationCenter::defaultCenter();
    QPointer<NovelDetailActionTicketViewController> self(this);
    centre.observe(this, platform::Keyboard::willShowNotification, [self](const platform::Notification &notification) {
        if (self)
            self->onKeyboardWillShow(notification);
    });
    centre.observe(this, platform::Keyboard::willHideNotification, [self](const platform::Notification &notification) {
        if (self)
            self->onKeyboardWillHide(notification);
    });
}

void NovelDetailActionTicketViewController::viewDidAppear(bool animated)
{
    NovelDetailActionDialog::viewDidAppear(animated);
    updateMoney();
}

void NovelDetailActionTicketViewController::viewDidDisappear(bool animated)
{
    platform::NotificationCenter &centre = platform::NotificationCenter::defaultCenter();
    centre.removeObserver(this, platform::Keyboard::willShowNotification);
    centre.removeObserver(this, platform::Keyboard::willHideNotification);
    NovelDetailActionDialog::viewDidDisappear(animated);
}

qreal NovelDetailActionTicketViewController::layoutContent(qreal width, qreal top)
{
    FrameColumn column(width, top, 12);
    m_tipsLabel->setFrame(column.next(kLineHeight));
    m_moneyLabel->setFrame(column.next(kLineHeight));
    column.skip(6);
    m_msgTextView->setFrame(column.next(kMessageHeight));
    return column.usedHeight();
}

void NovelDetailActionTicketViewController::updateMoney()
{
    const qint64 count = AccountService::currentAccount() ? AccountService::sharedInstance().ticketCount() : 0;
    const QString lead = localText("您当前剩余的月票数为：");
    const QString number = QString::number(count);
    const QString tail = localText(" 张");
    platform::TextAttributes small;
    small.font = AppFont::hyQiHei(12);
    small.foregroundColor = QColor(Qt::white);
    platform::AttributedString line(lead + number + tail, small);
    platform::TextAttributes big;
    big.font = AppFont::hyQiHei(14);
    big.foregroundColor = QColor::fromRgbF(1, 1, 0);
    line.addAttributes(int(lead.size()), int(number.size()), big);
    m_moneyLabel->setAttributedText(line);
}

void NovelDetailActionTicketViewController::onKeyboardWillShow(const platform::Notification &notification)
{
    m_keyboardOpen = true;
    QWidget *window = view()->window();
    if (!window)
        return;
    const qreal keyboardTop = notification.userInfo.value(QStringLiteral("frame")).toRectF().top();
    // The card's bottom at its own place, whatever offset it has now.
    const qreal bottom = mainView()->mapTo(window, QPoint(0, 0)).y() - hOffset() + mainView()->frame().height();
    if (bottom > keyboardTop)
        setHOffset(keyboardTop - bottom);
}

void NovelDetailActionTicketViewController::onKeyboardWillHide(const platform::Notification &)
{
    m_keyboardOpen = false;
    setHOffset(0);
}

void NovelDetailActionTicketViewController::tapSureBtn()
{
    if (m_sending)
        return;
    m_sending = true;
    setSureEnabled(false);
    hud_show(this);
    viewModel()->addTicket(m_msgTextView->text());
}

void NovelDetailActionTicketViewController::showResult(const QVariantMap &result)
{
    if (!m_sending)
        return;
    m_sending = false;
    setSureEnabled(true);
    hud_hide(this);
    if (result.value(QStringLiteral("code")).toLongLong() == 1) {
        closeSelf();
        return;
    }
    hud_showSlowTips(this, localText(result.value(QStringLiteral("msg")).toString()));
}
