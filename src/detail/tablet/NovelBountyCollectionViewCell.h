#pragma once
// One amount of the tablet bounty dialog: a round mark, yellow when chosen and white
// otherwise, and the amount in yellow.

#include "platform/CollectionView.h"

namespace platform {
class Label;
}

class NovelBountyCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelBountyViewControllerCollectionCellIndentifier");

    explicit NovelBountyCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    void configCellData(const QString &text, bool isSelected);
    bool isChosen() const { return m_chosen; }
    platform::Label *nameLabel() const { return m_nameLabel; }

protected:
    void layoutSubviews() override;

private:
    bool m_chosen = false;
    platform::View *m_markView;
    platform::Label *m_nameLabel;
};
