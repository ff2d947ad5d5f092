#pragma once
// Channel 1 of the phone store front, the VIP selection: its own carousel and three
// novel sections. A comic banner here opens the comic list.

#include "library/phone/CommendCollectionPage.h"

#include <memory>

class LibrarySelectionCommendPagerViewModel;

class LibrarySelectionCommendPagerViewController : public CommendCollectionPage {
    Q_OBJECT
public:
    static constexpr const char *kAnalyticsPageName = "书库精选页";

    static LibrarySelectionCommendPagerViewController *instance();
    explicit LibrarySelectionCommendPagerViewController(std::shared_ptr<LibrarySelectionCommendPagerViewModel> viewModel);
    ~LibrarySelectionCommendPagerViewController() override;

    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    int sectionCount() const override { return 4; }
    int itemCount(int section) const override { return int(listOf(section).size()); }
    QSizeF itemSize(int section) const override;
    QString sectionTitle(int section) const override;
    void bindCarousel(TopPushCollectionReusableView *header) override;
    void openComic(qint64 comicId) override;
    bool nothingToShow() const override;
    void reloadFromNetwork() override;

private:
    QVariantList listOf(int section) const;

    std::shared_ptr<LibrarySelectionCommendPagerViewModel> m_viewModel;
    platform::reactive::Disposable m_subscription;
};
