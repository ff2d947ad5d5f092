#pragma once
// The cover-and-title tile of the recommend and selection pages, shared by its novel and
// comic forms: the cover 1.25 times as high as the tile is wide, and under it a title of
// up to four lines that starts at the top however short it is (its label is made as high
// as the title, since a label centres its lines).

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class CommendTileCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit CommendTileCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::ImageView *coverImage() const { return m_cover; }
    platform::Label *nameLabel() const { return m_name; }
    // The localised name (empty for a null text).
    void fillName(const QString &name);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_cover;
    platform::Label *m_name;
};

class CommendNovelCollectionViewCell : public CommendTileCell {
    Q_OBJECT
public:
    using CommendTileCell::CommendTileCell;
    qint64 novelId() const { return m_novelId; }
    platform::ImageView *novelCoverImage() const { return coverImage(); }
    platform::Label *novelNameLabel() const { return nameLabel(); }
    // A novel item of a list; an empty item changes nothing.
    void fillDate(const QVariantMap &novel);
    void prepareForReuse() override;

private:
    qint64 m_novelId = 0;
};

class CommendComicCollectionViewCell : public CommendTileCell {
    Q_OBJECT
public:
    using CommendTileCell::CommendTileCell;
    qint64 comicId() const { return m_comicId; }
    // A comic item; its cover is always fetched (or taken from the picture cache),
    // never kept as a cover file.
    void fillDate(const QVariantMap &comic);
    void prepareForReuse() override;

private:
    qint64 m_comicId = 0;
};
