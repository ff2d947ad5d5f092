#pragma once
// Page 1 ("最新") of the tablet store front: the most recently updated novels in a grid
// of two columns, 20 a page, with pull-to-refresh; the next page is asked for when a
// card within 10 of the end is about to show. It loads (cache first) each time the root
// activates it.

#include "library/tablet/LibContentPage.h"
#include "platform/CollectionView.h"

#include <memory>

class LibNewestContentViewModel;
class QKCollectionView;

class LibNewestContentView : public LibContentPage,
                             public platform::CollectionViewDataSource,
                             public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static constexpr qreal kFooterHeight = 39;

    explicit LibNewestContentView(QWidget *parent = nullptr);
    ~LibNewestContentView() override;

    LibNewestContentViewModel *viewModel() const { return m_viewModel.get(); }
    QKCollectionView *collectionView() const { return m_collectionView; }

    void relaodDataWhenChangeToVisible() override;
    void resetViewContenWhenChangeSrceen(int orientation, const QSizeF &size) override;

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                       const QString &kind,
                                                                       const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForFooterInSection(platform::CollectionView *collectionView,
                                           platform::CollectionViewLayout *layout, int section) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    std::unique_ptr<LibNewestContentViewModel> m_viewModel;
    QKCollectionView *m_collectionView;
};
