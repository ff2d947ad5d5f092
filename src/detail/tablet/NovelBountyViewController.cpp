#include "detail/tablet/NovelBountyViewController.h"

#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "detail/tablet/NovelBountyCollectionViewCell.h"
#include "detail/tablet/NovelDetailActionViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/TabletPopupMetrics.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/LocaleService.h"

using namespace UIViewControllerHudTips;

NovelBountyViewController::NovelBountyViewController(QObject *parent) : NovelDetailPopupDialog(kSize, parent)
{
    AccountService::sharedInstance().reloadUserMoney();
}

NovelBountyViewController::~NovelBountyViewController()
{
    m_delegate = nullptr;
}

qint64 NovelBountyViewController::cachedBalance()
{
    const std::shared_ptr<AccountMoney> money = AccountService::currentAccountMoney();
    return money ? money->fireMoneyRemain : 0;
}

void NovelBountyViewController::viewDidLoad()
{
    NovelDetailPopupDialog::viewDidLoad();
    m_selectRow = -1;
    m_fireMoneyLabel = new platform::Label;
    m_fireMoneyLabel->setFont(AppFont::hyQiHei(15));
    m_fireMoneyLabel->setTextColor(Qt::white);
    m_fireMoneyLabel->setTextAlignment(Qt::AlignCenter);
    view()->addSubview(m_fireMoneyLabel);
    m_sureBtn = makeButton(QStringLiteral("确定"), SureTag, Palette::actionOrange);
    m_cancelBtn = makeButton(QStringLiteral("取消"), CancelTag, Palette::popupCancel);
    m_payBtn = makeButton(QStringLiteral("点击充值"), RechargeTag, QColor(0, 153, 204));
    m_collectionView = new platform::CollectionView;
    m_collectionView->setBackgroundColor(Qt::transparent);
    if (auto *layout = dynamic_cast<platform::CollectionViewFlowLayout *>(m_collectionView->collectionViewLayout())) {
        layout->setSectionInset({10, 10, 10, 10});
        layout->setMinimumLineSpacing(10);
        layout->setMinimumInteritemSpacing(0);
    }
    m_collectionView->registerClass<NovelBountyCollectionViewCell>(NovelBountyCollectionViewCell::reuseId);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    view()->addSubview(m_collectionView);
    setInitParam(QStringLiteral("给本书打赏"), cachedBalance());

    QPointer<NovelBountyViewController> self(this);
    keep(novelDetailActionViewModel()->addBounsSignal().subscribe([self](const QString &text) {
        if (self)
            self->bountyAnswered(text);
    }));
    platform::NotificationCenter::defaultCenter().observe(this, AccountService::kReloadMoneyNotification,
                                                          [self](const platform::Notification &) {
                                                              if (self)
                                                                  self->fillMoney();
                                                          });
    m_collectionView->reloadData();
}

void NovelBountyViewController::layoutDialog(QSizeF size)
{
    m_fireMoneyLabel->setFrame(QRectF(10, 42, size.width() - 20, 26));
    const qreal buttonTop = size.height() - TabletPopupMetrics::kButtonsTopFromBottom;
    m_collectionView->setFrame(QRectF(0, 72, size.width(), buttonTop - 80));
    const qreal gap = TabletPopupMetrics::kButtonGap;
    const qreal height = TabletPopupMetrics::kButtonHeight;
    const qreal width = (size.width() - 4 * gap) / 3;
    m_sureBtn->setFrame(QRectF(gap, buttonTop, width, height));
    m_payBtn->setFrame(QRectF(2 * gap + width, buttonTop, width, height));
    m_cancelBtn->setFrame(QRectF(3 * gap + 2 * width, buttonTop, width, height));
}

void NovelBountyViewController::setInitParam(const QString &title, qint64 fireCount)
{
    titleLabel()->setText(localText(title));
    setfireCount(fireCount);
}

void NovelBountyViewController::setfireCount(qint64 fireCount)
{
    // The number's place is found in the text as shown (converted or not), so the colour
    // falls on the number whatever the words around it came to.
    const QString pattern = localText("账户余额：%1 火劵");
    const QString number = QString::number(std::max<qint64>(fireCount, 0));
    const qsizetype at = pattern.indexOf(QStringLiteral("%1"));
    const QString shown = QString(pattern).replace(at, 2, number);
    platform::AttributedString line(shown);
    platform::TextAttributes yellow;
    yellow.foregroundColor = QColor::fromRgbF(1, 1, 0);
    line.addAttributes(int(at), int(number.size()), yellow);
    m_fireMoneyLabel->setAttributedText(line);
}

void NovelBountyViewController::fillMoney()
{
    setInitParam(QStringLiteral("给本书打赏"), cachedBalance());
}

void NovelBountyViewController::postFireMoneyToNovel(qint64 fireMoney, qint64)
{
    if (m_sending)
        return;
    m_sending = true;
    setButtonEnabled(m_sureBtn, false);
    hud_show(this);
    novelDetailActionViewModel()->addBouns(fireMoney);
}

void NovelBountyViewController::btnPress(platform::Button *sender)
{
    if (!sender)
        return;
    setfireCount(cachedBalance());
    const int tag = sender->tag();
    if (tag == RechargeTag || tag == CancelTag) {
        if (m_delegate)
            m_delegate->novelBountyViewControllerBtnPress(nullptr, m_selectFireMoney, tag);
        return;
    }
    if (tag != SureTag || m_sending)
        return;
    const qint64 balance = cachedBalance();
    if (balance >= m_selectFireMoney && m_selectFireMoney > 0) {
        postFireMoneyToNovel(m_selectFireMoney, novelId());
    } else if (balance >= m_selectFireMoney) {
        showHUDWithText(localText("您还没选择要打赏的火劵"), 1);
    } else {
        showHUDWithText(localText("您当前没有足够的火劵,请先充值"), 1);
    }
}

void NovelBountyViewController::bountyAnswered(const QString &text)
{
    if (!m_sending)
        return;
    m_sending = false;
    hud_hide(this);
    if (text == QStringLiteral("201")) {
        if (m_delegate)
            m_delegate->novelBountyViewControllerBtnPress(nullptr, m_selectFireMoney, 1);
        return;
    }
    setButtonEnabled(m_sureBtn, true);
    showFailure(text);
}

int NovelBountyViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(novelDetailActionViewModel()->bounsFireArray().size());
}

platform::CollectionViewCell *NovelBountyViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<NovelBountyCollectionViewCell *>(
        collectionView->dequeueReusableCell(NovelBountyCollectionViewCell::reuseId, indexPath));
    const QStringList amounts = novelDetailActionViewModel()->bounsFireArray();
    if (indexPath.row < amounts.size())
        cell->configCellData(QStringLiteral("%1火劵").arg(amounts.at(indexPath.row)), indexPath.row == m_selectRow);
    return cell;
}

QSizeF NovelBountyViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                         const platform::IndexPath &)
{
    return kItemSize;
}

void NovelBountyViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath)
{
    if (m_sending)
        return;
    m_selectRow = indexPath.row;
    const QStringList amounts = novelDetailActionViewModel()->bounsFireArray();
    if (m_selectRow < amounts.size())
        m_selectFireMoney = amounts.at(int(m_selectRow)).toLongLong();
    collectionView->reloadData();
}
