#pragma once
// The novel card of the tablet store front's lists (newest, rankings, Japanese light
// novels, categories): cover, name, star score, "分类:" with the category, and the tags
// joined by " / " on a tinted strip. Rounded corners of 5.

#include "platform/CollectionView.h"

#include <QImage>
#include <QVariantMap>

class ZRStarRatingView;
namespace platform {
class ImageView;
class Label;
} // namespace platform

class LibNewestCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 155;

    explicit LibNewestCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    ZRStarRatingView *starView() const { return m_starView; }
    platform::Label *categoryLabel() const { return m_categoryLabel; }
    platform::Label *tagLabel() const { return m_tagLabel; }
    QVariantMap item() const { return m_item; }

    void configCollectionCell(const QVariantMap &novel);
    void prepareForReuse() override;

    // The tags as the card shows them: the first, then " / " before each further one.
    static QString tagsText(const QVariantList &tags);
    // What the cover shows until its picture is in.
    static QImage placeholder();

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_coverImageView;
    platform::Label *m_nameLabel;
    ZRStarRatingView *m_starView;
    platform::Label *m_categoryLabel;
    platform::View *m_labelBGView;
    platform::Label *m_tagLabel;
    QVariantMap m_item;
};
