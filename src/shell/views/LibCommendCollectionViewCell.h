#pragma once
// A cover with the novel's name under it: the tablet recommend page's grids and the
// tablet detail page's strip of recommended works.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class LibCommendCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static constexpr qreal kNameHeight = 30;

    explicit LibCommendCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *nameLabel() const { return m_nameLabel; }

    void setContent(const QString &name, const QString &urlString);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_coverImageView;
    platform::Label *m_nameLabel;
};

// The title over a grid of the tablet recommend page.
class LibCommentPushCollectionReusableView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    explicit LibCommentPushCollectionReusableView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    platform::Label *titleLabel() const { return m_titleLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
};
