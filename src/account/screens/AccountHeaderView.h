#pragma once
// The user's header: avatar, nickname, VIP level and monthly tickets for a signed-in
// user, or an invitation to sign in. The password page shows it with a tappable avatar
// (and the "上传" hint); the Mine page's first row shows it as is.

#include "platform/View.h"

#include <functional>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class AccountHeaderView : public platform::View {
    Q_OBJECT
public:
    static AccountHeaderView *instance();
    explicit AccountHeaderView(const QRectF &frame = QRectF(0, 0, 375, 90), QWidget *parent = nullptr);

    // Reads the signed-in account, its balance and the ticket count.
    void showInfo();
    // A tappable avatar shows the upload hint and is square; otherwise it is round.
    void enableTapAvatar(bool enable);
    void setTapAvatarBlock(std::function<void(AccountHeaderView *)> block) { m_tapAvatarBlock = std::move(block); }
    void tapLogo();

    platform::ImageView *logoImageView() const { return m_logoImageView; }
    platform::Label *userNameLabel() const { return m_userNameLabel; }
    platform::Label *tipsInfoLabel() const { return m_tipsInfoLabel; }
    platform::View *infoContainerView() const { return m_infoContainerView; }
    platform::Label *vipTipsLabel() const { return m_vipTipsLabel; }
    platform::Label *vipLabel() const { return m_vipLabel; }
    platform::Label *moneyLabel() const { return m_moneyLabel; }
    platform::Label *uploadTipsLabel() const { return m_uploadTipsLabel; }

protected:
    void layoutSubviews() override;

private:
    void setAvatarRound(bool round);

    platform::ImageView *m_logoImageView;
    platform::Label *m_userNameLabel;
    platform::Label *m_tipsInfoLabel;
    platform::View *m_infoContainerView;
    platform::Label *m_vipTipsLabel;
    platform::Label *m_vipLabel;
    platform::Label *m_moneyLabel;
    platform::Label *m_uploadTipsLabel;
    std::function<void(AccountHeaderView *)> m_tapAvatarBlock;
    bool m_round = true;
};
