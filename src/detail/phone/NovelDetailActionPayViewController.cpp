#include "detail/phone/NovelDetailActionPayViewController.h"

#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "detail/phone/NovelDetailActionPayCollectionViewCell.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/FrameColumn.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/web/WebScreens.h"

#include <cmath>

using namespace UIViewControllerHudTips;

namespace {
constexpr int kLevels = 8;
constexpr qreal kMoneyRowHeight = 30;
} // namespace

NovelDetailActionPayViewController *
NovelDetailActionPayViewController::instanceWithViewModel(std::shared_ptr<NovelDetailViewModel> viewModel)
{
    return new NovelDetailActionPayViewController(std::move(viewModel));
}

NovelDetailActionPayViewController::NovelDetailActionPayViewController(std::shared_ptr<NovelDetailViewModel> viewModel,
                                                                       QObject *parent)
    : NovelDetailActionDialog(std::move(viewModel), true, parent)
{
}

void NovelDetailActionPayViewController::viewDidLoad()
{
    NovelDetailActionDialog::viewDidLoad();
    for (int level = 0; level < kLevels; ++level)
        m_payLevelList << QStringLiteral("%1火券").arg(NovelDetailViewModel::bountyAmount(level));
    setButtonTitles(QStringLiteral("确定"), QStringLiteral("取消"));

    m_moneyLabel = new platform::Label;
    m_moneyLabel->setFont(AppFont::hyQiHei(13));
    m_moneyLabel->setTextColor(Qt::white);
    m_openBuyBtn = new platform::Button;
    m_openBuyBtn->setTitle(localText("点击充值"));
    m_openBuyBtn->setTitleFont(AppFont::hyQiHei(13));
    m_openBuyBtn->setTitleColor(QColor(255, 255, 0));
    connect(m_openBuyBtn, &platform::Button::touchUpInside, this, [this] { tapBuyBtn(); });
    m_payCollectionView = new platform::CollectionView;
    m_payCollectionView->setBackgroundColor(Qt::transparent);
    if (auto *layout = dynamic_cast<platform::CollectionViewFlowLayout *>(m_payCollectionView->collectionViewLayout())) {
        layout->setMinimumInteritemSpacing(0);
        layout->setMinimumLineSpacing(0);
    }
    m_payCollectionView->registerClass<NovelDetailActionPayCollectionViewCell>(NovelDetailActionPayCollectionViewCell::reuseId);
    m_payCollectionView->setDataSource(this);
    m_payCollectionView->setDelegate(this);
    for (platform::View *part : std::initializer_list<platform::View *>{m_moneyLabel, m_openBuyBtn, m_payCollectionView})
        mainView()->addSubview(part);

    updateMoney();
    m_payCollectionView->reloadData();
    QPointer<NovelDetailActionPayViewController> self(this);
    keep(viewModel()->payLevelSignal().subscribe([self](qint64) {
        if (self)
            self->updateTitle();
    }));
    keep(viewModel()->payBounsSignal().subscribe([self](const QVariantMap &result) {
        if (self)
            self->showResult(result);
    }));
}

void NovelDetailActionPayViewController::viewDidAppear(bool animated)
{
    NovelDetailActionDialog::viewDidAppear(animated);
    updateMoney();
    platform::NotificationCenter::defaultCenter().observe(
        this, AccountService::kReloadMoneyNotification,
        [self = QPointer<NovelDetailActionPayViewController>(this)](const platform::Notification &) {
            if (self)
                self->updateMoney();
        });
}

void NovelDetailActionPayViewController::viewDidDisappear(bool animated)
{
    platform::NotificationCenter::defaultCenter().removeObserver(this, AccountService::kReloadMoneyNotification);
    NovelDetailActionDialog::viewDidDisappear(animated);
}

qreal NovelDetailActionPayViewController::layoutContent(qreal width, qreal top)
{
    const qreal buyWidth = 80;
    FrameColumn column(width, top);
    const QRectF moneyRow = column.next(kMoneyRowHeight);
    m_moneyLabel->setFrame(moneyRow.adjusted(12, 0, -12 - buyWidth, 0));
    m_openBuyBtn->setFrame(QRectF(width - 12 - buyWidth, moneyRow.top(), buyWidth, moneyRow.height()));
    column.skip(6);
    m_payCollectionView->setFrame(column.next(kCellHeight * (kLevels / 2)));
    return column.usedHeight();
}

void NovelDetailActionPayViewController::updateTitle()
{
    const QString lead = localText("给本书打赏:");
    const QString amount = localText(m_payLevelList.value(int(viewModel()->payLevel())));
    platform::TextAttributes leadLook;
    leadLook.font = AppFont::hyQiHei(15);
    leadLook.foregroundColor = QColor(Qt::white);
    platform::AttributedString title(lead + amount, leadLook);
    platform::TextAttributes amountLook;
    amountLook.foregroundColor = QColor::fromRgbF(1, 1, 0);
    title.addAttributes(int(lead.size()), int(amount.size()), amountLook);
    titleLabel()->setAttributedText(title);
}

void NovelDetailActionPayViewController::updateMoney()
{
    qint64 remain = 0;
    if (const std::shared_ptr<AccountMoney> money = AccountService::currentAccountMoney())
        remain = money->fireMoneyRemain;
    else
        AccountService::sharedInstance().reloadUserMoney();
    m_moneyLabel->setText(localText("帐户余额：%1火券").arg(remain));
}

int NovelDetailActionPayViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return kLevels;
}

platform::CollectionViewCell *
NovelDetailActionPayViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                           const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<NovelDetailActionPayCollectionViewCell *>(
        collectionView->dequeueReusableCell(NovelDetailActionPayCollectionViewCell::reuseId, indexPath));
    cell->nameLabel()->setText(localText(m_payLevelList.value(indexPath.row)));
    cell->setLevel(indexPath.row);
    cell->bindViewModel(viewModel());
    return cell;
}

QSizeF NovelDetailActionPayViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                                  const platform::IndexPath &)
{
    return QSizeF(std::floor(cellWidth() * 0.5), kCellHeight);
}

void NovelDetailActionPayViewController::didSelectItemAtIndexPath(platform::CollectionView *,
                                                                  const platform::IndexPath &indexPath)
{
    if (m_sending)
        return;
    viewModel()->updatePayLevel(indexPath.row);
}

void NovelDetailActionPayViewController::tapSureBtn()
{
    if (m_sending || isClosePending())
        return;
    m_sending = true;
    setSureEnabled(false);
    hud_show(this);
    viewModel()->addBouns();
}

void NovelDetailActionPayViewController::showResult(const QVariantMap &result)
{
    // An answer to a bounty this dialog did not send (one sent before a reopening) is
    // not this dialog's to report.
    if (!m_sending)
        return;
    m_sending = false;
    hud_hide(this);
    if (result.value(QStringLiteral("code")).toLongLong() == 1) {
        hud_showNormalTips(this, localText("感谢您的鼓励支持"));
        closeSelfLater();
        return;
    }
    setSureEnabled(true);
    hud_showSlowTips(this, localText(result.value(QStringLiteral("msg")).toString()));
}

void NovelDetailActionPayViewController::tapBuyBtn()
{
    const bool signedIn = AccountService::currentAccount() != nullptr;
    AppService::pushScreenNamed(signedIn ? HubScreenNames::recharge : HubScreenNames::phoneLogin, this);
}
