#pragma once
// A novel of the tablet search results, two to a row: the cover beside the name,
// "author / kind", the tags and the start of the introduction.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
}

class SearchNovelGridCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit SearchNovelGridCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    qint64 novelId() const { return m_novelId; }
    platform::ImageView *coverImageView() const { return m_cover; }
    platform::Label *nameLabel() const { return m_name; }
    platform::Label *authorLabel() const { return m_author; }

    // A novel item of the service with "expand" ("typeName", "tags", "intro").
    void configCollectionCell(const QVariantMap &novel);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    qint64 m_novelId = 0;
    platform::ImageView *m_cover;
    platform::Label *m_name;
    platform::Label *m_author;
    platform::Label *m_tags;
    platform::Label *m_intro;
};
