#pragma once
// An account's avatar (round, 40 points) and name, for lists of accounts.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class UserInfoCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("UserInfoCollectionViewCell");
    explicit UserInfoCollectionViewCell(const QString &reuseIdentifier = kIdentifier, QWidget *parent = nullptr);

    platform::ImageView *headImageView() const { return m_headImageView; }
    platform::Label *nameLabel() const { return m_nameLabel; }

    // The avatar of the address (the default avatar meanwhile) and the localised name.
    void configCellData(const QString &avatarUrl, const QString &name);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_headImageView;
    platform::Label *m_nameLabel;
};
