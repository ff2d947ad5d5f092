#pragma once
// The frame both comic download pages share: its own navigation bar over a grid of
// chapter tiles in two sections (section 1 holds the tiles under the order header), the
// grey footers that fill the screen below the tiles, pull-to-refresh, and the bar of
// DirBottomOprateView 40 points high at the foot. Subclasses give the tiles, the header
// height and what a tap, the order toggle and a pull do.

#include "comics/menus/ComicDirectoryViewController.h"
#include "download/screens/DirBottomOprateView.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/CollectionView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <memory>

class ComicsDetailModel;
class DirBottomOprateViewModel;
class QKCollectionView;

class ComicChapterGridPage : public ZRBaseViewController,
                             public platform::CollectionViewDataSource,
                             public platform::CollectionViewDelegateFlowLayout,
                             public ComicDirctoryCollectionReusableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kLineHeight = 40;

    explicit ComicChapterGridPage(std::shared_ptr<ComicsDetailModel> detailModel);
    ~ComicChapterGridPage() override;

    const std::shared_ptr<ComicsDetailModel> &detailModel() const { return m_detailModel; }
    QKCollectionView *collectionView() const;
    ComicDirctoryCollectionReusableView *headerView() const { return m_headerView.data(); }
    DirBottomOprateView *bottomView() const { return m_bottomView.data(); }
    int colCount() const { return m_colCount; }
    // The tile of one chapter, when the grid shows it.
    platform::CollectionViewCell *tileAt(int row) const;

    int numberOfSectionsInCollectionView(platform::CollectionView *collectionView) override;
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(platform::CollectionView *collectionView,
                                           platform::CollectionViewLayout *layout, int section) override;
    QSizeF referenceSizeForFooterInSection(platform::CollectionView *collectionView,
                                           platform::CollectionViewLayout *layout, int section) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Builds the grid; call from viewDidLoad once the model has loaded.
    void buildGrid(const QString &tileReuseId);
    // Shows the bar over `model` (which outlives the page) or, with none, removes it.
    void setBottomBar(DirBottomOprateViewModel *model);
    void endPull();
    // Subclasses call it first in their destructors: the bar listens to their model.
    void removeBottomBar();

    virtual int chapterCount() const = 0;
    virtual void configureTile(platform::CollectionViewCell *cell, int row) = 0;
    virtual void tappedTile(int row) = 0;
    virtual void pulled() = 0;
    virtual qreal headerHeight() const { return 40; }
    // Whether the header shows the reversed order.
    virtual bool headerIsDesc() const = 0;

    QList<platform::reactive::Disposable> m_subscriptions;

private:
    std::shared_ptr<ComicsDetailModel> m_detailModel;
    QString m_tileReuseId;
    QPointer<QKCollectionView> m_collectionView;
    QPointer<ComicDirctoryCollectionReusableView> m_headerView;
    QPointer<DirBottomOprateView> m_bottomView;
    int m_colCount = 4;
};
