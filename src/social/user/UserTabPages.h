#pragma once
// The five pages of the user page's pager. Each is a grid that scrolls only while the
// page owns the vertical scrolling (handed over with the outer page) and drags the outer
// page along with its own list. Pages and their models are made anew whenever shown.

#include "comments/screens/WonderfulCmtCollectionViewCell.h"
#include "foundation/screens/BaseSingleScrollPagerViewController.h"
#include "platform/CollectionView.h"

#include <memory>

class RecognizeSimultaneousCollectionView;
class UserAlbumViewModel;
class UserCommentViewModel;
class UserFeedViewModel;
class UserNovelViewModel;

class UserTabPage : public BaseSingleScrollPagerViewController,
                    public platform::CollectionViewDataSource,
                    public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString kHeaderIdentifier = QStringLiteral("NavCollectionReusableView");

    RecognizeSimultaneousCollectionView *collectionView() const { return m_collectionView; }

    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                       const QString &kind,
                                                                       const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(platform::CollectionView *collectionView,
                                           platform::CollectionViewLayout *layout, int section) override;

protected:
    explicit UserTabPage(QObject *parent = nullptr) : BaseSingleScrollPagerViewController(parent) {}

    void viewDidLoad() override;
    // Registers the page's cells and colours its grid.
    virtual void setUpGrid() = 0;
    // Section 0 of the album, novel and favourites grids opens with a 10-point band.
    virtual bool hasTopBand() const { return false; }
    virtual platform::EdgeInsets sectionInset() const { return {10, 10, 10, 10}; }
    static qreal screenWidth();

private:
    RecognizeSimultaneousCollectionView *m_collectionView = nullptr;
};

// 动态: ten boxes of random colours, a new colour at every reload.
class UserFeedViewController : public UserTabPage {
    Q_OBJECT
public:
    static UserFeedViewController *instanceWithAccount(qint64 accountId);
    explicit UserFeedViewController(qint64 accountId, QObject *parent = nullptr);
    ~UserFeedViewController() override;

    UserFeedViewModel *viewModel() const { return m_viewModel.get(); }

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;

protected:
    void setUpGrid() override;
    platform::EdgeInsets sectionInset() const override { return {10, 0, 10, 0}; }

private:
    std::unique_ptr<UserFeedViewModel> m_viewModel;
};

// 音频: the latest albums; a tap opens the album's page.
class UserAlbumViewController : public UserTabPage {
    Q_OBJECT
public:
    static UserAlbumViewController *instanceWithAccount(qint64 accountId);
    explicit UserAlbumViewController(qint64 accountId, QObject *parent = nullptr);
    ~UserAlbumViewController() override;

    UserAlbumViewModel *viewModel() const { return m_viewModel.get(); }

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void setUpGrid() override;
    bool hasTopBand() const override { return true; }

private:
    std::unique_ptr<UserAlbumViewModel> m_viewModel;
};

// 小说: the hot-push novels; a tap opens the novel's detail page. 收藏 shows the same.
class UserNovelViewController : public UserTabPage {
    Q_OBJECT
public:
    static UserNovelViewController *instanceWithAccount(qint64 accountId);
    explicit UserNovelViewController(qint64 accountId, QObject *parent = nullptr);
    ~UserNovelViewController() override;

    UserNovelViewModel *viewModel() const { return m_viewModel.get(); }

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    UserNovelViewController(std::unique_ptr<UserNovelViewModel> viewModel, QObject *parent);
    void setUpGrid() override;
    bool hasTopBand() const override { return true; }

private:
    std::unique_ptr<UserNovelViewModel> m_viewModel;
};

class UserFavViewController : public UserNovelViewController {
    Q_OBJECT
public:
    static UserFavViewController *instanceWithAccount(qint64 accountId);
    explicit UserFavViewController(qint64 accountId, QObject *parent = nullptr);
};

// 书评: the reviews kept for the account; their cards' presses do nothing here.
class UserCommentViewController : public UserTabPage, public WonderfulCmtCollectionViewCellDelegate {
    Q_OBJECT
public:
    static UserCommentViewController *instanceWithAccount(qint64 accountId);
    explicit UserCommentViewController(qint64 accountId, QObject *parent = nullptr);
    ~UserCommentViewController() override;

    UserCommentViewModel *viewModel() const { return m_viewModel.get(); }

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    void WonderfulCmtCollectionViewCellDelegatePress(WonderfulCmtCollectionViewCell *cell, qint64 type, qint64 curRow,
                                                     qint64 noverId, qint64 commentId, qint64 novelTypeId,
                                                     const QString &authorName) override;

protected:
    void setUpGrid() override;
    platform::EdgeInsets sectionInset() const override { return {10, 0, 10, 0}; }

private:
    std::unique_ptr<UserCommentViewModel> m_viewModel;
};

// An empty base of feed cells.
class BaseFeedCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    using CollectionViewCell::CollectionViewCell;
};
