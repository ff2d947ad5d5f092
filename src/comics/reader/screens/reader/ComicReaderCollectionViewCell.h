#pragma once
// One picture of the vertical flow: its number (seen while the picture is missing) and
// the picture, which fills the cell; a picture that cannot be decoded has its number
// say so.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class ComicReaderCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static const QString kReuseIdentifier;

    explicit ComicReaderCollectionViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *tipLabel() const { return m_tipLabel; }
    platform::ImageView *imageView() const { return m_imageView; }
    bool hasImage() const;
    // The number `number` over the words that its picture cannot be shown.
    void showUnshowable(int number);
    // The file and size the cell's picture is (to be) decoded from.
    QString pictureKey() const { return m_pictureKey; }
    void setPictureKey(const QString &key) { m_pictureKey = key; }
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_tipLabel;
    platform::ImageView *m_imageView;
    QString m_pictureKey;
};
