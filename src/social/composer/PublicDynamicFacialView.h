#pragma once
// The composer's emoticon panel: the 67 emoticons in pages of a grid, with a page
// indicator under them. A tap appends the emoticon's code to the composer's text and
// leaves the panel open for further picks.

#include "platform/CollectionView.h"
#include "platform/View.h"

class PublicDynamicViewModel;
class QKGrilCollectionViewPagerLayout;

class PublicDynamicFacialView : public platform::View,
                                private platform::CollectionViewDataSource,
                                private platform::CollectionViewDelegate {
    Q_OBJECT
public:
    // The model is not owned.
    explicit PublicDynamicFacialView(PublicDynamicViewModel *viewModel, QWidget *parent = nullptr);

    platform::CollectionView *iconCollectionView() const { return m_iconCollectionView; }
    QKGrilCollectionViewPagerLayout *layout() const;
    int numberOfPages() const { return m_numberOfPages; }
    int currentPage() const { return m_currentPage; }
    // Follows the grid's content and offset.
    void updatePageControl();

protected:
    void layoutSubviews() override;
    void drawContent(QPainter &painter) override;

private:
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;

    platform::CollectionView *m_iconCollectionView;
    PublicDynamicViewModel *m_viewModel;
    int m_numberOfPages = 0;
    int m_currentPage = 0;
};
