#pragma once
// A row of the user's account lists (the phone profile page, the tablet account panel):
// a title on the left, a detail on the right, an optional arrow, and the VIP level badge
// or the avatar in place of the detail.

#include "platform/TableViewCell.h"

class AccountMoney;
namespace platform {
class ImageView;
class Label;
} // namespace platform

class MyAccountTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MyAccountTableViewCell(const QString &identifier = QString());

    void prepareForReuse() override;
    // The level of `money` (none reads as level 0): below 1 its name as plain grey
    // text, else white on the level's colour with rounded corners.
    void showVipLevel(const AccountMoney *money);
    // Made on the first call, shown in place of the detail.
    platform::ImageView *showAvatar();

    platform::Label *titleLable;
    platform::Label *detailLable;
    platform::Label *accessIconLabel;
    platform::Label *vipLevelLabel;
    platform::ImageView *avatar = nullptr;

protected:
    void layoutSubviews() override;
};
