#pragma once
// The two cells of the tablet category page: a category's name in the left column (a
// rounded backdrop behind every name but the chosen one), and a category's round
// picture with its name in the grid that opens the page.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class LibCategoryLeftCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit LibCategoryLeftCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::Label *titleLabel() const { return m_titleLabel; }
    void configCellData(const QString &name, bool isSelected);

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
    platform::View *m_bgImageView;
};

class LibCategoryTypeCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit LibCategoryTypeCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::ImageView *coverImageView() const { return m_coverImageView; }
    // The picture is the bundle's "<pictureName>.jpg"; none when the file is missing.
    void configCellData(const QString &name, const QString &pictureName);
    // "fenlei_" and the category id in two digits.
    static QString pictureNameFor(qint64 typeId);

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
    platform::ImageView *m_coverImageView;
};
