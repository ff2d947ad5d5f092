#pragma once
// A comic row of the phone search results: the cover beside the comic's name, "author
// / kind", its score in stars and its introduction.

#include "platform/CollectionView.h"

class QKStarRatingView;
namespace platform {
class ImageView;
class Label;
} // namespace platform

class ComicListCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit ComicListCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    qint64 comicId() const { return m_comicId; }
    platform::View *topLineImageView() const { return m_topLineImageView; }
    platform::Label *comicsNameLabel() const { return m_comicsNameLabel; }
    QKStarRatingView *starView() const { return m_starView; }
    platform::ImageView *comicsCoverImageView() const { return m_comicsCoverImageView; }
    platform::Label *authorNameLabel() const { return m_authorNameLabel; }
    platform::Label *introLabel() const { return m_introLabel; }

    // A comic item ("comicId", "comicName", "comicCover", "authorName", "typeName",
    // "point" out of 10, "intro").
    void configCellData(const QVariantMap &comic);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    qint64 m_comicId = 0;
    platform::View *m_topLineImageView;
    platform::View *m_bottomLineImageView;
    platform::Label *m_comicsNameLabel;
    QKStarRatingView *m_starView;
    platform::ImageView *m_comicsCoverImageView;
    platform::Label *m_authorNameLabel;
    platform::Label *m_introLabel;
};
