#pragma once
// The top-push novel card of the carousel: cover, title, author and introduction.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class TopPushCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit TopPushCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    qint64 novelId() const { return m_novelId; }
    platform::ImageView *bookCover() const { return m_bookCover; }
    platform::Label *bookLabel() const { return m_bookLabel; }
    platform::Label *authorNameLabel() const { return m_authorNameLabel; }
    platform::Label *introTextView() const { return m_introTextView; }

    void fillDate(const QVariantMap &novel);
    // The localised introduction with a line spacing of 4; null shows nothing.
    void fillIntro(const QString &intro);
    void prepareForReuse() override;

private:
    qint64 m_novelId = 0;
    platform::ImageView *m_bookCover;
    platform::Label *m_bookLabel;
    platform::Label *m_authorNameLabel;
    platform::Label *m_introTextView;
};
