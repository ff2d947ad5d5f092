#pragma once
// The one menu row of the application: an icon (a picture, a glyph of the icon font, or
// both), a name, a count badge and a short text on the right. A selected row shows a
// translucent white background between two white lines while `showSelectedBG` is on.
//
// Badge: nothing for a count of 0 or less, the number up to 98, "99+" from 99 on.

#include "platform/TableViewCell.h"

namespace platform {
class AttributedString;
class ImageView;
class Label;
} // namespace platform

class LibTopsTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kDefaultIconLeft = 15;
    static constexpr qreal kDefaultTitleLeft = 12;

    explicit LibTopsTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::ImageView *iconImageView() const { return m_iconImageView; }
    platform::Label *iconLabel() const { return m_iconLabel; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *countLabel() const { return m_countLabel; }
    platform::Label *contentLabel() const { return m_contentLabel; }
    platform::Label *accessIconLabel() const { return m_accessIconLabel; }
    platform::View *selectedBackgroundView() const { return m_selectedBackground; }

    bool showSelectedBG() const { return m_showSelectedBG; }
    bool showsSelection() const override { return m_showSelectedBG; }
    void setShowSelectedBG(bool show);

    void configCellData(const QString &name, const QString &iconImageName, const QString &iconText);
    void configCellData(const QString &name, const QString &iconImageName, const QString &iconText, qint64 num);
    void configCellData(const QString &name, const QString &iconImageName, const QString &iconText, qint64 num,
                        const QString &contentText);
    void configCellData(const QString &name, const platform::AttributedString &icon, qint64 num, const QString &contentText);

    // The picture's left margin, the glyph's (3 less) and the gap from the icon to the name.
    void setIconLeftSpace(qreal iconLeft, qreal titleLeft);
    qreal iconImageViewLeftWithContenView() const { return m_iconImageLeft; }
    qreal iconLabelLeftWithContenView() const { return m_iconLabelLeft; }
    qreal nameLabelLeftWithIcon() const { return m_nameLeft; }

    void setSelected(bool selected, bool animated = false) override;

    // The badge's text for a count; empty when no badge shows.
    static QString badgeText(qint64 count);

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_iconImageView;
    platform::Label *m_iconLabel;
    platform::Label *m_nameLabel;
    platform::Label *m_countLabel;
    platform::Label *m_contentLabel;
    platform::View *m_selectBGView;
    platform::Label *m_accessIconLabel;
    platform::View *m_selectedBackground;
    platform::View *m_selectedTopLine;
    platform::View *m_selectedBottomLine;
    bool m_showSelectedBG = false;
    qreal m_iconImageLeft = kDefaultIconLeft;
    qreal m_iconLabelLeft = kDefaultIconLeft - 3;
    qreal m_nameLeft = kDefaultTitleLeft;
};
