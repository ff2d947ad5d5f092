#pragma once
// The category page: the service's novel categories as a three-column grid of pictures
// with names under the top bar ("分类"); a tap opens that category's channel page. The
// categories load once, when the page is made (a kept answer within seven days is
// used); a failed load leaves the grid as it was.

#include "library/phone/StoreFrontTopBar.h"
#include "platform/CollectionView.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <memory>

class LibraryTypeViewModel;

class LibraryTypeViewController : public platform::ViewController,
                                  public platform::CollectionViewDataSource,
                                  public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static constexpr const char *kAnalyticsPageName = "书库分类页";

    static LibraryTypeViewController *instance();
    ~LibraryTypeViewController() override;

    platform::Label *typeTitleLabel() const { return m_topBar.titleLabel; }
    platform::Button *backButton() const { return m_topBar.backButton; }
    platform::CollectionView *collectionView() const { return m_collectionView; }

    void onReturnBtnTap();
    // The grid's item for a screen width: (W - 120) / 3 wide, 20 higher than wide.
    static QSizeF itemSizeFor(qreal screenWidth);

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

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    explicit LibraryTypeViewController(std::shared_ptr<LibraryTypeViewModel> viewModel);

    std::shared_ptr<LibraryTypeViewModel> m_libraryTypeViewModel;
    StoreFrontTopBar::Parts m_topBar;
    platform::CollectionView *m_collectionView = nullptr;
    platform::reactive::Disposable m_subscription;
};
