#pragma once
// One navigation button of the recommend page's first section: an icon-font glyph on a
// coloured round background over a title, in six kinds (0 轻小说, 1 有声, 2 漫画,
// 3 排行, 4 日轻, 5 分类).

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class LibraryCommendNavCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit LibraryCommendNavCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::Label *iconLabel() const { return m_iconLabel; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::ImageView *iconImageView() const { return m_iconImageView; }

    // Any kind outside 0..5 leaves the cell as it is.
    void configCellDataWithType(qint64 kind);
    // The icon text is shown as given, in the icon font; the title is localised.
    void configCellData(const QString &title, const QString &iconText, const QColor &iconBackground);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_iconLabel;
    platform::Label *m_titleLabel;
    platform::ImageView *m_iconImageView;
};
