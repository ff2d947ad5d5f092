#pragma once
// My novels on the phone: every novel of the signed-in author as a tile (cover, review
// badge, name, popularity, monthly tickets) and, last, the tile that creates a novel.
// A tile opens, by its review state, the manage pager (approved) or the review page
// (any other state); the create tile opens the create form. The list is fetched again
// whenever the page comes into view. The control at the top right opens the service's
// book website's upload page in the system's browser when that website is set.

#include "author/phone/AuthorTilePage.h"
#include "platform/reactive/Disposable.h"

#include <QUrl>

#include <functional>
#include <memory>

class MyNovelViewModel;
class MyNovelCollectionViewCell;

class MyNovelViewController : public AuthorTilePage {
    Q_OBJECT
public:
    static inline const QString kCellIdentifier = QStringLiteral("my_novel_collection_cell_reuse");

    static MyNovelViewController *instance();
    ~MyNovelViewController() override;

    // The host of the service's book website ("https://host"); none by default.
    static void setBookWebsite(const QString &address);
    // Its upload page; an empty address while no website is set.
    static QUrl submitNovelUrl();

    MyNovelViewModel *viewModel() const { return m_viewModel.get(); }
    MyNovelCollectionViewCell *tileAt(int item) const;

    void tapOpenSubmitNovel();
    void openTile(const MyNovelCollectionViewCell &tile);

    // The row's gap for a screen width: three tiles of 100 points and four gaps.
    static qreal gapFor(qreal screenWidth);

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void layoutBarControls(qreal width) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    explicit MyNovelViewController(std::unique_ptr<MyNovelViewModel> viewModel);

    std::unique_ptr<MyNovelViewModel> m_viewModel;
    platform::View *m_submitControl = nullptr;
    platform::Label *m_createLabel1 = nullptr;
    platform::Label *m_createLabel2 = nullptr;
    platform::reactive::Disposable m_loadSubscription;
};
