#pragma once
// Two rows of the tablet detail page: the novel's figures with its author
// (NovelDetailLeftCell2TableViewCell, on the dark left side) and the strip of recommended
// works (NovelDetailRightCommendTableViewCell).

#include "platform/CollectionView.h"
#include "platform/TableViewCell.h"

#include <QVariantList>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class NovelDetailLeftCell2TableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelDetailLeftCell2TableViewCellIndentifier");
    static constexpr qreal kIntroFontSize = 14;
    static constexpr qreal kIntroLineSpacing = 5;
    // The height of the row for an introduction measured at `height`.
    static qreal heightFor(qreal introHeight) { return introHeight > 20 ? introHeight + 200 : 231; }

    explicit NovelDetailLeftCell2TableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    platform::Label *authorNameLabel() const { return m_authorNameLabel; }
    platform::Label *authorIntroLabel() const { return m_authorIntroLabel; }

    // A null introduction shows an empty one.
    void configCellData(const QString &count, const QString &updatTime, const QString &authorAvtarUrl,
                        const QString &authorName, const QString &authorIntro);

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_chaterCountLabel;
    platform::Label *m_updateTimeLabel;
    platform::ImageView *m_authorAvtarImageView;
    platform::Label *m_authorNameLabel;
    platform::Label *m_authorIntroLabel;
    platform::Label *m_authorWorksLabel;
};

class NovelDetailRightCommendTableViewCellDelegate {
public:
    virtual ~NovelDetailRightCommendTableViewCellDelegate() = default;
    virtual void novelDetailRightCommendTableViewCellSelect(qint64 novelId, qint64 typeId, const QString &authorName) = 0;
};

class NovelDetailRightCommendTableViewCell : public platform::TableViewCell,
                                             public platform::CollectionViewDataSource,
                                             public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelDetailRightCommendTableViewCellIndentifier");
    static inline const QString itemReuseId = QStringLiteral("NovelDetailRightCommendCollectionCellIndentifier");
    static constexpr QSizeF kItemSize{100, 160};

    explicit NovelDetailRightCommendTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    platform::CollectionView *collectionView() const { return m_collectionView; }
    void setDelegate(NovelDetailRightCommendTableViewCellDelegate *delegate) { m_delegate = delegate; }
    QVariantList dataArray() const { return m_dataArray; }

    void configCellData(const QVariantList &novels);

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_authorOtherLiterature;
    platform::CollectionView *m_collectionView;
    NovelDetailRightCommendTableViewCellDelegate *m_delegate = nullptr;
    QVariantList m_dataArray;
};
