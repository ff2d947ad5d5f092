#pragma once
// One button of the detail page's action row: an icon-font glyph, the title and, for
// every kind but the bounty, the count. `countUp` shows one more after a successful
// action of the button's kind, and `doPlusAnimator` lets a "+1" rise over the title and
// fade, one at a time.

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
    // The "+1" that rises over a button, here and over the row's like button.
    static constexpr qreal kPlusWidth = 40;
    static constexpr qreal kPlusHeight = 20;
    static void stylePlusLabel(platform::Label *label);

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
    // Two seconds: up to half the title's height fading in, then up to the top fading out.
    void doPlusAnimator();
    bool isAnimator() const { return m_isAnimator; }

    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::ImageView *iconImageView() const { return m_iconImageView; }
    platform::View *splitLineView() const { return m_splitLineView; }
    platform::Label *plusLabel() const { return m_plusLabel; }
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
    bool m_isAnimator = false;
    platform::ImageView *m_iconImageView;
    platform::Label *m_nameLabel;
    platform::View *m_splitLineView;
    platform::Label *m_plusLabel;
};
