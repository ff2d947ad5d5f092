#pragma once
// Page 4 ("分类") of the tablet store front: the categories' names in a left column, and
// on the right a tab bar of three orders ("最新更新", "热门推荐", "最受欢迎") over the
// chosen category's novels. A grid of the categories' pictures covers the right side
// when the page starts; the first tap in it chooses a category and hides it for good.
// Each category remembers its own order while the category list keeps its length.
//
// The list loads on a real choice only (another category or order than was loaded),
// on the page's first showing and after a size change; the tab bar's rebuild on a
// layout pass loads nothing.

#include "library/tablet/LibMenuListPage.h"

#include <memory>

class LibCategoryContentViewModel;

class LibCategoryContentView : public LibMenuListPage {
    Q_OBJECT
public:
    static constexpr qreal kLeftWidth = kMenuWidth;

    // The request values of the chosen category and order.
    struct Params {
        QString listType;
        QString rType;
        qint64 tid = 1;
        friend bool operator==(const Params &, const Params &) = default;
    };

    explicit LibCategoryContentView(QWidget *parent = nullptr);
    ~LibCategoryContentView() override;

    LibCategoryContentViewModel *viewModel() const { return m_viewModel.get(); }
    platform::CollectionView *leftCollectionView() const { return m_leftCollectionView; }
    platform::CollectionView *categoryCollectionView() const { return m_categoryCollectionView; }
    int selectRow() const { return m_selectRow; }

    Params formatParam() const;
    // A tap on a category's name, or (fromGrid) on its picture.
    void chooseCategory(int index, bool fromGrid);

    void relaodDataWhenChangeToVisible() override;
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    QVariantList novels() const override;
    void refreshNovels() override;
    void cardWillShow(int item, qint64 count) override;
    void remakeSelectTypeArray();
    void reloadCategoryViews();

    QList<int> m_selectTypeArray;
    int m_selectRow = 0;
    std::unique_ptr<LibCategoryContentViewModel> m_viewModel;
    platform::CollectionView *m_leftCollectionView;
    platform::CollectionView *m_categoryCollectionView;
};
