#pragma once
// The rows of the Mine page: the header row with the user's header, and a menu row with
// an icon glyph, a title, an optional count badge or content text, and an arrow.

#include "platform/TableViewCell.h"

#include <functional>

class AccountHeaderView;
namespace platform {
class Label;
}

class MineUserInfoTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MineUserInfoTableViewCell(const QString &reuseIdentifier = QString());
    AccountHeaderView *header() const { return m_header; }
    void showInfo();
    // A tappable avatar shows the upload hint and is square; otherwise it is round.
    void enableTapAvatar(bool enable);
    // What a tap on the tappable avatar runs, with this cell.
    const std::function<void(MineUserInfoTableViewCell *)> &tapAvatarBlock() const { return m_tapAvatarBlock; }
    void setTapAvatarBlock(std::function<void(MineUserInfoTableViewCell *)> block) { m_tapAvatarBlock = std::move(block); }
    void tapLogo();

protected:
    void layoutSubviews() override;

private:
    AccountHeaderView *m_header;
    platform::Label *m_accessLabel;
    std::function<void(MineUserInfoTableViewCell *)> m_tapAvatarBlock;
};

class MineMenuTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MineMenuTableViewCell(const QString &reuseIdentifier = QString());

    // A count of 0 or less hides the badge; above 98 it reads "99+".
    void configCellData(const QString &name, char32_t icon, const QColor &iconColor, qint64 num = 0,
                        const QString &contentText = QString());

    platform::Label *iconLabel() const { return m_iconLabel; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *countLabel() const { return m_countLabel; }
    platform::Label *contentLabel() const { return m_contentLabel; }
    // The icon's left margin (its glyph 3 points further left) and the gap between the
    // icon and the name.
    void setIconLeftSpace(qreal iconLeft, qreal titleLeft);

protected:
    void layoutSubviews() override;

private:
    qreal m_iconLeft = 13;
    qreal m_titleLeft = 11;
    platform::Label *m_iconLabel = nullptr;
    platform::Label *m_nameLabel;
    platform::Label *m_countLabel;
    platform::Label *m_contentLabel;
    platform::Label *m_accessLabel;
    char32_t m_icon = 0;
};
