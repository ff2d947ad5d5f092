#pragma once
// Channel 0 of the phone store front: the carousel with six navigation buttons, three
// novel sections, the newest albums and the good comics.

#include "library/phone/CommendCollectionPage.h"

#include <memory>

class LibraryCommendPagerViewModel;

class LibraryCommendPagerViewController : public CommendCollectionPage {
    Q_OBJECT
public:
    static constexpr const char *kAnalyticsPageName = "书库推荐页";

    // A new page with a new view model that starts loading at once.
    static LibraryCommendPagerViewController *instance();
    explicit LibraryCommendPagerViewController(std::shared_ptr<LibraryCommendPagerViewModel> viewModel);
    ~LibraryCommendPagerViewController() override;

    // The page a navigation button opens, by row.
    static void openNavViewController(qint64 row);
    static void openComicList();
    static void openAlbumList();

    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    int sectionCount() const override { return 6; }
    int itemCount(int section) const override;
    QSizeF itemSize(int section) const override;
    QString sectionTitle(int section) const override;
    std::function<void()> moreAction(int section) override;
    void bindCarousel(TopPushCollectionReusableView *header) override;
    void openComic(qint64 comicId) override;
    bool nothingToShow() const override;
    void reloadFromNetwork() override;

private:
    QVariantList listOf(int section) const;

    std::shared_ptr<LibraryCommendPagerViewModel> m_viewModel;
    platform::reactive::Disposable m_subscription;
};
