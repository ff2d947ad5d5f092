#pragma once
// A likes row: a count ("%@人赞") or one liker's avatar. The comment pages register it but
// show the like count on the review itself.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class CmtDetailFavCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("CmtDetailFavCollectionViewCell");

    explicit CmtDetailFavCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    platform::Label *tipsLabel() const { return m_tipsLabel; }
    platform::ImageView *avatarImageView() const { return m_avatarImageView; }

    void favCount(qint64 count);
    // A null address shows the placeholder.
    void avatarImage(const QString &address);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    void reset();
    platform::Label *m_tipsLabel;
    platform::ImageView *m_avatarImageView;
};
