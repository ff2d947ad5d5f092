#pragma once
// The third tab, "精彩书评": the service's wonderful reviews as cards, ten a page, on the
// phone one card a row, on the tablet one a row upright and two a row lying. A new tab
// shows the stored list at once without a request; a pull loads the first page again,
// and showing one of the last five cards asks for the next. A card likes its review with
// a plus-one, opens its novel's detail page, and opens the review: on the tablet the
// review panel made by name over the whole tab (one at a time, until it asks to close),
// on the phone the review's own page. The bar's right button opens the novel search.

#include "comments/screens/WonderfulCmtCollectionViewCell.h"
#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "shell/HubPanelHost.h"
#include "shell/TabViewController.h"

#include <QPointer>

#include <memory>

class WonderfulCmtViewModel;

class CommentViewController : public TabViewController,
                              private platform::CollectionViewDataSource,
                              private platform::CollectionViewDelegateFlowLayout,
                              private ZRBaseRefreshCollectionViewDelegate,
                              private WonderfulCmtCollectionViewCellDelegate,
                              public PanelHost {
    Q_OBJECT
public:
    static inline const QString kPageName = QStringLiteral("精彩书评页");
    // The tablet's review panel (HubScreenNames::tabletLongCommentDetail) is made by the
    // hub from "commentDetail" (the review) and "host" (this tab, which it asks to
    // closePanel); a turn lays it out again as a TurningPanel.
    static constexpr qreal kPhoneCardHeight = 252;
    static constexpr qreal kTabletCardHeight = 280;
    static constexpr qreal kTabletLandscapeCardHeight = 320;

    explicit CommentViewController(QObject *parent = nullptr);
    ~CommentViewController() override;

    WonderfulCmtViewModel *viewModel() const { return m_viewModel.get(); }
    ZRBaseRefreshCollectionView *collectionView() const { return m_collectionView; }
    platform::ViewController *longCmtDetailVC() const { return m_longCmtDetailVC; }
    int orientation() const { return m_orientation; }

    // A card's size for the form, the interface orientation and the screen's width.
    static QSizeF cardSize(bool tablet, int orientation, qreal screenWidth);

    void layoutAllSubviews();
    void reLayoutAllViews(int orientation);
    void relaodDataWhenChangeToVisible();
    void navBarRightBtnOnClicked(platform::Button *sender) override;

    void loadData(LoadMoreCompletion completion, bool isUp);
    void loadMoreData(LoadMoreCompletion completion, bool isUp);
    void lcmtFavourToServer(qint64 commentId, qint64 row, WonderfulCmtCollectionViewCell *cell);
    // The card in sight that shows this review, if any.
    WonderfulCmtCollectionViewCell *shownCardOf(qint64 commentId) const;
    void openLongCommentDetailViewController(const QVariantMap &review);
    void openNovelDetailViewController(qint64 novelId, qint64 novelTypeId, const QString &authorName);
    // The review panel's close button.
    void closePanel(QObject *panel) override;

    void WonderfulCmtCollectionViewCellDelegatePress(WonderfulCmtCollectionViewCell *cell, qint64 type, qint64 curRow,
                                                     qint64 noverId, qint64 commentId, qint64 novelTypeId,
                                                     const QString &authorName) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // A phone a reader left in landscape comes back to portrait here.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void myInit();
    void getNovelLongCommentListFromServer(bool showHud, LoadMoreCompletion completion, bool isUp);
    void reloadList();

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void ZRBaseRefreshCollectionViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp) override;

    std::unique_ptr<WonderfulCmtViewModel> m_viewModel;
    // Gone before this screen when its view goes first.
    QPointer<ZRBaseRefreshCollectionView> m_collectionView;
    QPointer<platform::ViewController> m_longCmtDetailVC;
    int m_orientation = 0;
    QSizeF m_laidOutSize;
};
