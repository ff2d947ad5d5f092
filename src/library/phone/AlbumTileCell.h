#pragma once
// The album tile of the recommend page: the album's large cover over its name. It
// stands in for the audio area's album cell until that area is built.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
}

class AlbumTileCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit AlbumTileCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    qint64 albumId() const { return m_albumId; }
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
