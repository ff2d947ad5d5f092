#pragma once
// The album tile of the recommend page and of a user's album tab: the album's large
// cover, rounded, over its name in up to two lines. It is the audio area's album cell,
// kept here below that area since the store front shows it.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class AudioCommendCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static constexpr qreal kCoverRadius = 8;

    explicit AudioCommendCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    qint64 albumId() const { return m_albumId; }
    platform::ImageView *coverImageView() const { return m_cover; }
    platform::Label *nameLabel() const { return m_name; }
    // An album item of the service ("albumId", "name", "coverBig").
    void bindAlbum(const QVariantMap &album);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    qint64 m_albumId = 0;
    platform::ImageView *m_cover;
    platform::Label *m_name;
};
