#pragma once
// An album row of the phone search results: the album's medium cover beside its name,
// its newest chapter's title and that chapter's introduction.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class AlbumListCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit AlbumListCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    // The album item bound last ("albumId", "name", "coverMedium", "latestchaptitle",
    // "latestchapintro").
    QVariantMap album() const { return m_album; }
    qint64 albumId() const;
    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *introLabel() const { return m_introLabel; }

    void bindAlbum(const QVariantMap &album);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    QVariantMap m_album;
    platform::ImageView *m_coverImageView;
    platform::Label *m_albumLabel;
    platform::Label *m_audioLabel;
    platform::Label *m_introLabel;
};
