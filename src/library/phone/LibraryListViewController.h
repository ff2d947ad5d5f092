#pragma once
// One channel list page: a single column of novel rows of one list type, pull to
// refresh, the next page asked for as the last seven rows come into view (or at once
// while fewer than seven are held), and a tap opening the novel's detail page. It loads
// half a second after its view is made; the loading HUD shows only while nothing kept
// can be shown.

#include "library/phone/LibrarySinglePagerViewController.h"
#include "platform/CollectionView.h"
#include "platform/reactive/Disposable.h"

#include <memory>

class LibraryListViewModel;
class QKCollectionView;

class LibraryListViewController : public LibrarySinglePagerViewController,
                                  public platform::CollectionViewDataSource,
                                  public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static constexpr double kLoadDelaySeconds = 0.5;
    static constexpr int kTriggerRows = 7;
    static constexpr qreal kRowHeight = 135;

    static LibraryListViewController *instanceWithLibraryListType(quint64 libraryListType, qint64 typeId = 0);
    ~LibraryListViewController() override;

    QKCollectionView *collectionView() const { return m_collectionView; }
    LibraryListViewModel *libraryListViewModel() const { return m_libraryListViewModel.get(); }
    quint64 libraryListType() const { return m_libraryListType; }

    void loadData();
    void openNovel(qint64 novelId);

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForFooterInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

    // Whether providing row `row` of `count` asks for the next page.
    static bool triggersNextPage(int row, int count);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    LibraryListViewController(quint64 libraryListType, qint64 typeId);
    void initSignal();

    QKCollectionView *m_collectionView = nullptr;
    std::shared_ptr<LibraryListViewModel> m_libraryListViewModel;
    quint64 m_libraryListType;
    platform::reactive::Disposable m_reloadSubscription;
    platform::reactive::Disposable m_remoteSubscription;
};
