#pragma once
// A row of the mention picker: a round avatar, a round level badge and a name.

#include "platform/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class SelectBuddyTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PublicDynamicSearchBuddySelectBuddyCellIndentifier");

    explicit SelectBuddyTableViewCell(const QString &reuseIdentifier = kReuseIdentifier, QWidget *parent = nullptr);

    platform::Label *nameLabel() const { return m_nameLabel; }

    // The avatar from the address (the default picture meanwhile); an empty level text
    // hides the badge. The name is not shown.
    void configCellData(const QString &avatarUrl, const QString &levelText, const QColor &levelBGColor,
                        const QString &buddyName);

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_avtarImageView;
    platform::Label *m_levelLabel;
    platform::Label *m_nameLabel;
};
