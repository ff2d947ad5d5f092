#include "account/screens/AccountHeaderView.h"

#include "account/Account.h"
#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "account/screens/AvatarLoading.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;

namespace {
constexpr qreal kAvatar = 64;
const QString kDefaultLogo = QStringLiteral("acc_deflogo.png");
} // namespace

AccountHeaderView *AccountHeaderView::instance()
{
    return new AccountHeaderView;
}

AccountHeaderView::AccountHeaderView(const QRectF &frame, QWidget *parent) : platform::View(frame, parent)
{
    setBackgroundColor(Qt::white);
    m_logoImageView = new platform::ImageView(this);
    m_logoImageView->setImage(platform::imageNamed(kDefaultLogo));
    m_logoImageView->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { tapLogo(); }, this));
    m_uploadTipsLabel = makeLabel(m_logoImageView, QRectF(0, kAvatar - 18, kAvatar, 18), localText(QStringLiteral("上传")),
                                  AppFont::hyQiHei(11), Qt::white);
    m_uploadTipsLabel->setBackgroundColor(QColor(0, 0, 0, 110));
    m_uploadTipsLabel->setTextAlignment(Qt::AlignCenter);
    m_uploadTipsLabel->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { tapLogo(); }, this));

    m_userNameLabel = makeLabel(this, QRectF(), localText(QStringLiteral("登陆帐号")), AppFont::hyQiHei(16),
                                Palette::textDark);
    m_tipsInfoLabel = makeLabel(this, QRectF(), localText(QStringLiteral("账号登录后使用更多丰富功能")),
                                AppFont::hyQiHei(13), Palette::accountHint);
    m_infoContainerView = new platform::View(this);
    m_vipTipsLabel = makeLabel(m_infoContainerView, QRectF(), QString(), AppFont::hyQiHei(13), Palette::textGrey);
    m_vipLabel = makeLabel(m_infoContainerView, QRectF(), QString(), AppFont::hyQiHei(12), Qt::white);
    m_vipLabel->setTextAlignment(Qt::AlignCenter);
    m_vipLabel->layer()->setCornerRadius(8);
    m_vipLabel->layer()->setMasksToBounds(true);
    m_moneyLabel = makeLabel(m_infoContainerView, QRectF(), QString(), AppFont::hyQiHei(13), Palette::textGrey);
    m_infoContainerView->hide();
    enableTapAvatar(false);
    layoutSubviews();
}

void AccountHeaderView::layoutSubviews()
{
    const qreal h = height();
    m_logoImageView->setFrame(QRectF(15, (h - kAvatar) / 2, kAvatar, kAvatar));
    setAvatarRound(m_round);
    const qreal textX = 15 + kAvatar + 14;
    const qreal textWidth = width() - textX - 30;
    m_userNameLabel->setFrame(QRectF(textX, h / 2 - 26, textWidth, 24));
    m_tipsInfoLabel->setFrame(QRectF(textX, h / 2 + 2, textWidth, 22));
    m_infoContainerView->setFrame(QRectF(textX, h / 2, textWidth, 26));
    const qreal tipsWidth = m_vipLabel->isHidden() ? 130 : 44;
    m_vipTipsLabel->setFrame(QRectF(0, 2, tipsWidth, 20));
    m_vipLabel->setFrame(QRectF(tipsWidth, 4, 50, 16));
    m_moneyLabel->setFrame(QRectF(tipsWidth + (m_vipLabel->isHidden() ? 0 : 60), 2, 110, 20));
}

void AccountHeaderView::setAvatarRound(bool round)
{
    m_round = round;
    m_logoImageView->layer()->setCornerRadius(round ? m_logoImageView->height() / 2 : 0);
    m_logoImageView->layer()->setMasksToBounds(round);
}

void AccountHeaderView::showInfo()
{
    const std::shared_ptr<Account> account = AccountService::currentAccount();
    if (!account) {
        m_infoContainerView->hide();
        m_tipsInfoLabel->show();
        m_tipsInfoLabel->setText(localText(QStringLiteral("账号登录后使用更多丰富功能")));
        m_userNameLabel->setText(localText(QStringLiteral("登陆帐号")));
        m_logoImageView->setImage(platform::imageNamed(kDefaultLogo));
        layoutSubviews();
        return;
    }
    m_infoContainerView->show();
    m_tipsInfoLabel->hide();
    if (!account->avatar.trimmed().isEmpty())
        AvatarLoading::show(m_logoImageView, account->avatar, kDefaultLogo);
    m_userNameLabel->setText(account->nickName);
    const std::shared_ptr<AccountMoney> money = AccountService::currentAccountMoney();
    const qint64 level = money ? money->vipLevel : 0;
    if (level != 0) {
        m_vipTipsLabel->setText(localText(QStringLiteral("等级:")));
        m_vipLabel->setText(money->vipDesc());
        m_vipLabel->setBackgroundColor(vipBadgeColor(level));
        m_vipLabel->show();
    } else {
        m_vipTipsLabel->setText(localText(QStringLiteral("等级: 普通用户")));
        m_vipLabel->hide();
    }
    m_moneyLabel->setText(localText(QStringLiteral("月票: %1").arg(AccountService::sharedInstance().ticketCount())));
    layoutSubviews();
}

void AccountHeaderView::enableTapAvatar(bool enable)
{
    m_uploadTipsLabel->setVisible(enable);
    m_logoImageView->setUserInteractionEnabled(enable);
    m_uploadTipsLabel->setUserInteractionEnabled(enable);
    setAvatarRound(!enable);
}

void AccountHeaderView::tapLogo()
{
    if (m_tapAvatarBlock)
        m_tapAvatarBlock(this);
}
