#pragma once
// One button of the detail page's action row: an icon-font glyph, the title and, for
// every kind but the bounty, the count. `countUp` shows one more after a successful
// action of the button's kind.

#include "platform/CollectionView.h"

#include <QString>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class NovelDetailActionCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("action_reuse_cell");

    explicit NovelDetailActionCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    qint64 actionType() const { return m_actionType; }
    // -1: no count is shown.
    qint64 count() const { return m_count; }
    bool isOn() const { return m_on; }

    void keep(qint64 count, bool on);
    void thumbsUp(qint64 count);
    void pay();
    void ticket(qint64 count);
    void star(qint64 count);
    void countUp();

    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::ImageView *iconImageView() const { return m_iconImageView; }
    platform::View *splitLineView() const { return m_splitLineView; }
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    void show(qint64 type, const QString &title, const class IcomoonIcon &icon);
    void fitName(qreal width);

    qint64 m_actionType = 0;
    QString m_title;
    qint64 m_count = -1;
    bool m_on = false;
    platform::ImageView *m_iconImageView;
    platform::Label *m_nameLabel;
    platform::View *m_splitLineView;
};
