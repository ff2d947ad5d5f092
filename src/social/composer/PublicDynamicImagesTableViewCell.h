#pragma once
// The composer's row of picked pictures: square tiles three to a line, each with a
// delete button, and the add tile after them. The grid shows at most nine tiles; the
// add tile goes once nine pictures are held.

#include "platform/CollectionView.h"
#include "platform/TableViewCell.h"
#include "platform/reactive/Disposable.h"

class PublicDynamicImagesTableViewCellViewModel;
namespace platform {
class Button;
class ImageView;
} // namespace platform

class PublicDynamicImageCollectionViewCellDelegate {
public:
    virtual ~PublicDynamicImageCollectionViewCellDelegate() = default;
    virtual void publicDynamicImageCollectionViewCellDeleteBtnPress(int index) = 0;
};

class PublicDynamicImageCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PublicDynamicImageCollectionViewCellInd");

    explicit PublicDynamicImageCollectionViewCell(const QString &reuseIdentifier = kReuseIdentifier,
                                                  QWidget *parent = nullptr);

    platform::ImageView *imageView() const { return m_imageView; }
    platform::Button *delBtn() const { return m_delBtn; }
    int curRow() const { return m_curRow; }
    void setCurRow(int row) { m_curRow = row; }
    void setDelegate(PublicDynamicImageCollectionViewCellDelegate *delegate) { m_delegate = delegate; }

    void configCellData(const QImage &image, bool enableDel);

protected:
    void layoutSubviews() override;

private:
    PublicDynamicImageCollectionViewCellDelegate *m_delegate = nullptr;
    int m_curRow = 0;
    platform::ImageView *m_imageView;
    platform::Button *m_delBtn;
};

class PublicDynamicImagesTableViewCell : public platform::TableViewCell,
                                         private platform::CollectionViewDataSource,
                                         private platform::CollectionViewDelegate,
                                         private PublicDynamicImageCollectionViewCellDelegate {
    Q_OBJECT
public:
    // The grid's inset from the row's left and right edges.
    static constexpr qreal kSideInset = 5;

    explicit PublicDynamicImagesTableViewCell(QWidget *parent = nullptr);
    ~PublicDynamicImagesTableViewCell() override;

    platform::CollectionView *collectionView() const { return m_collectionView; }
    qreal cellWH() const { return m_cellWH; }
    qreal height() const { return m_height; }

    // Binds the row to the model the first time; later calls are ignored. Not owned.
    void configCellData(PublicDynamicImagesTableViewCellViewModel *viewModel);
    // Lines of tiles (at most three) times a tile and its gap, plus the bottom inset.
    qreal getCellHeight();

protected:
    void layoutSubviews() override;

private:
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    void publicDynamicImageCollectionViewCellDeleteBtnPress(int index) override;

    platform::CollectionView *m_collectionView;
    PublicDynamicImagesTableViewCellViewModel *m_viewModel = nullptr;
    platform::reactive::Disposable m_imageChange;
    qreal m_cellWH = 0;
    qreal m_height = 0;
};
