#pragma once
// The full-width novel row of the list and search pages (135 points high): cover with a
// contract badge, title, author and category, a ten-star score and the tags.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform
class QKStarRatingView;

class LibraryNovelCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 135;

    explicit LibraryNovelCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    qint64 novelId() const { return m_novelId; }
    platform::ImageView *novelCoverImage() const { return m_cover; }
    platform::Label *novelNameLabel() const { return m_name; }
    platform::Label *signLabel() const { return m_signLabel; }
    platform::ImageView *signImageView() const { return m_signImageView; }
    // The picture the badge shows; empty while it is hidden.
    QString signImageName() const { return m_signImageName; }
    QKStarRatingView *starView() const { return m_starView; }
    platform::Label *authorNameLabel() const { return m_author; }
    platform::Label *tagLabel() const { return m_tags; }

    void fillDate(const QVariantMap &novel);
    void prepareForReuse() override;

    // The badge picture for a contract state: none for a missing state or "普通".
    static QString signImageNameFor(const QString &signStatus, bool traditionalChinese);
    // The tags joined in order with "  /  ".
    static QString tagsText(const QVariantList &tags);

protected:
    void layoutSubviews() override;

private:
    void resetLook();

    qint64 m_novelId = 0;
    platform::ImageView *m_cover;
    platform::Label *m_name;
    platform::Label *m_signLabel;
    platform::ImageView *m_signImageView;
    QString m_signImageName;
    QKStarRatingView *m_starView;
    platform::Label *m_author;
    platform::Label *m_tags;
    platform::View *m_line1;
    platform::View *m_line2;
};
