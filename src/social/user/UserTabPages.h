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

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;

protected:
    explicit UserTabPage(QObject *parent = nullptr) : BaseSingleScrollPagerViewController(parent) {}

    void viewDidLoad() override;
    // Registers the page's cells and colours its grid.
    virtual void setUpGrid() = 0;
    // The grid's one section: its items, the reuse identifier of their cells, a cell
    // filled for a row and the size of every item.
    virtual int itemCount() const = 0;
    virtual QString cellIdentifier() const = 0;
    virtual void fillCell(platform::CollectionViewCell *cell, int row) = 0;
    virtual QSizeF itemSize() const = 0;
    // Section 0 of the album, novel and favourites grids opens with a 10-point band.
    virtual bool hasTopBand() const { return false; }
    virtual platform::EdgeInsets sectionInset() const { return {10, 10, 10, 10}; }
    static qreal screenWidth();

private:
    RecognizeSimultaneousCollectionView *m_collectionView = nullptr;
};

// A tab page over its own model, made anew for an account whenever shown.
template <class Page, class Model>
class UserModelTabPage : public UserTabPage {
public:
    static Page *instanceWithAccount(qint64 accountId) { return new Page(accountId); }

    Model *viewModel() const { return m_viewModel.get(); }

protected:
    UserModelTabPage(std::unique_ptr<Model> viewModel, QObject *parent)
        : UserTabPage(parent), m_viewModel(std::move(viewModel))
    {
    }

private:
    std::unique_ptr<Model> m_viewModel;
};

// 动态: ten boxes of random colours, a new colour at every reload.
class UserFeedViewController : public UserModelTabPage<UserFeedViewController, UserFeedViewModel> {
    Q_OBJECT
public:
    explicit UserFeedViewController(qint64 accountId, QObject *parent = nullptr);
    ~UserFeedViewController() override;

protected:
    void setUpGrid() override;
    int itemCount() const override { return 10; }
    QString cellIdentifier() const override;
    void fillCell(platform::CollectionViewCell *cell, int row) override;
    QSizeF itemSize() const override;
    platform::EdgeInsets sectionInset() const override { return {10, 0, 10, 0}; }
};

// 音频: the latest albums; a tap opens the album's page.
class UserAlbumViewController : public UserModelTabPage<UserAlbumViewController, UserAlbumViewModel> {
    Q_OBJECT
public:
    explicit UserAlbumViewController(qint64 accountId, QObject *parent = nullptr);
    ~UserAlbumViewController() override;

    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void setUpGrid() override;
    int itemCount() const override;
    QString cellIdentifier() const override;
    void fillCell(platform::CollectionViewCell *cell, int row) override;
    QSizeF itemSize() const override;
    bool hasTopBand() const override { return true; }
};

// 小说: the hot-push novels; a tap opens the novel's detail page. 收藏 shows the same.
class UserNovelViewController : public UserModelTabPage<UserNovelViewController, UserNovelViewModel> {
    Q_OBJECT
public:
    explicit UserNovelViewController(qint64 accountId, QObject *parent = nullptr);
    ~UserNovelViewController() override;

    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    UserNovelViewController(std::unique_ptr<UserNovelViewModel> viewModel, QObject *parent);
    void setUpGrid() override;
    int itemCount() const override;
    QString cellIdentifier() const override;
    void fillCell(platform::CollectionViewCell *cell, int row) override;
    QSizeF itemSize() const override;
    bool hasTopBand() const override { return true; }
};

class UserFavViewController : public UserNovelViewController {
    Q_OBJECT
public:
    static UserFavViewController *instanceWithAccount(qint64 accountId);
    explicit UserFavViewController(qint64 accountId, QObject *parent = nullptr);
};

// 书评: the reviews kept for the account; their cards' presses do nothing here.
class UserCommentViewController : public UserModelTabPage<UserCommentViewController, UserCommentViewModel>,
                                  public WonderfulCmtCollectionViewCellDelegate {
    Q_OBJECT
public:
    explicit UserCommentViewController(qint64 accountId, QObject *parent = nullptr);
    ~UserCommentViewController() override;

    void WonderfulCmtCollectionViewCellDelegatePress(WonderfulCmtCollectionViewCell *cell, qint64 type, qint64 curRow,
                                                     qint64 noverId, qint64 commentId, qint64 novelTypeId,
                                                     const QString &authorName) override;

protected:
    void setUpGrid() override;
    int itemCount() const override;
    QString cellIdentifier() const override;
    void fillCell(platform::CollectionViewCell *cell, int row) override;
    QSizeF itemSize() const override;
    platform::EdgeInsets sectionInset() const override { return {10, 0, 10, 0}; }
};

// An empty base of feed cells.
class BaseFeedCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    using CollectionViewCell::CollectionViewCell;
};
