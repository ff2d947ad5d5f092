#pragma once
// One chip of a novel's tags: the tag in small grey type on a rounded frame.

#include "platform/CollectionView.h"

namespace platform {
class Label;
}

class NovelDetailTagCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("tags_cell_reuse");

    explicit NovelDetailTagCollectionViewCell(QWidget *parent = nullptr);

    void fillTag(const QString &tag);
    platform::Label *tagLabel() const { return m_tagLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_tagLabel;
};
