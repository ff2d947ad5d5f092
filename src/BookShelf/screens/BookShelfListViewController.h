#pragma once
// One page of the shelf tab: the grid of the favourites of the chosen pocket (channel 0)
// or of the downloads of the chosen download pocket (channel 1), with the add-book cell
// after the favourites. It decides when its list model reloads and whether from the
// service, marks entries updated since they were last read, opens what a tap names,
// and carries out the shelf's edit mode (select, select all, delete after asking) on
// the visible page. Signed out, the favourites page is covered by the sign-in prompt.
//
// The page holds the shelf's root model and pocket model weakly; its list model is its
// own.

#include "BookShelf/ShelfRecords.h"
#include "BookShelf/screens/BookShelfSinglePageViewController.h"
#include "foundation/lists/QKCollectionView.h"
#include "platform/CollectionView.h"
#include "platform/reactive/Disposable.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class BookShelfListViewModel;
class BookShelfNoLoginTipViewController;
class BookShelfPocketTypeViewModel;
class BookShelfViewModel;
class BookViewCell;

class BookShelfListViewController : public BookShelfSinglePageViewController,
                                    public platform::CollectionViewDataSource,
                                    public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString kNeedReloadDataKey = QStringLiteral("bookshelf_need_reload_data_key");
    static constexpr double kNeedReloadDataSeconds = 1800;

    static BookShelfListViewController *instanceWithListViewModel(const std::shared_ptr<BookShelfViewModel> &viewModel,
                                                                  uint bookShelfListType);
    ~BookShelfListViewController() override;

    uint bookShelfListType() const { return m_bookShelfListType; }
    BookShelfListViewModel *bookShelfListViewModel() const { return m_bookShelfListViewModel.get(); }
    QKCollectionView *collectionView() const { return m_collectionView; }
    BookShelfNoLoginTipViewController *noLoginTipViewController() const { return m_noLoginTipViewController; }
    qreal ratio() const { return m_ratio; }
    // The cell shown for an item, if any.
    BookViewCell *cellAt(int item) const;

    void reload();
    void toReadBook(const MyNovel &entry);
    void changeNormalMode();
    void showNoLoginTipViewController();

    // Whether an entry shows the new-update badge: its update is no earlier than the
    // last visit, and both are known.
    static bool showsNewFlag(const QDateTime &updated, const QDateTime &lastVisit);
    // Whether two entries are the same item (kind and id).
    static bool sameEntry(const MyNovel &a, const MyNovel &b);

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    BookShelfListViewController(const std::shared_ptr<BookShelfViewModel> &viewModel, uint bookShelfListType);
    bool isFavourites() const { return m_bookShelfListType == 0; }
    uint operationMode() const;
    void subscribe();
    void loginOrLogoutNotification();
    void showDeleteAlert();
    void openEntry(const MyNovel &entry);
    void openAddBook();
    bool newFlagFor(const MyNovel &entry) const;

    uint m_bookShelfListType;
    std::weak_ptr<BookShelfViewModel> m_bookShelfViewModel;
    std::weak_ptr<BookShelfPocketTypeViewModel> m_bookShelfPocketTypeViewModel;
    std::shared_ptr<BookShelfListViewModel> m_bookShelfListViewModel;
    QPointer<QKCollectionView> m_collectionView;
    BookShelfNoLoginTipViewController *m_noLoginTipViewController = nullptr;
    QList<MyNovel> m_selectBookList;
    qreal m_ratio = 1.0;
    bool m_isNeedReloadData = false;
    bool m_isNeedReloadPocket = false;
    QList<platform::reactive::Disposable> m_subscriptions;
};
