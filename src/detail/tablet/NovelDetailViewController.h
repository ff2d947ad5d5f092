#pragma once
// The tablet form of a novel's detail page: two tables side by side. The left, dark one
// holds the cover, the action row, the author and the author's other novels; the right
// one the introduction with the read, download and directory buttons, the recommended
// works and the comment area (a short/long switch over the comment panel).
//
// Actions open small dialogs as popups over the page and change the page's record when
// they succeed; the record goes back to the data part, which keeps it in the cache.
// Comment details, the chapter directory and the comment forms belong to other areas:
// they are made by name through the hub (arguments "host" = this page, "novelId", and
// "commentDetail" or "novelDetail") and tell the page of their end through its
// PanelHost and CommentPopupHost side; a turn asks an open form, as an EditingForm,
// whether it is edited, to keep it above the keyboard. The login and recharge
// pages are presented in navigation controllers of their own.
//
// Nothing acts before the details are there: the action row, the three buttons, the
// comment button and the share button wait for them.

#include "detail/tablet/AuthorInfo.h"
#include "detail/tablet/NovelAddCollectViewController.h"
#include "detail/tablet/NovelBountyViewController.h"
#include "detail/tablet/NovelDetailLeftCell1TableViewCell.h"
#include "detail/tablet/NovelDetailPageRows.h"
#include "detail/tablet/NovelDetailRightCmtsListlTableViewCell.h"
#include "detail/tablet/NovelDetailTabletCells.h"
#include "detail/tablet/NovelScroeViewController.h"
#include "detail/tablet/NovelTicketViewController.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "library/records/BookLibNovel.h"
#include "platform/TableView.h"
#include "platform/reactive/Disposable.h"
#include "shell/HubPanelHost.h"

#include <QPointer>

#include <memory>

namespace platform {
class Button;
} // namespace platform
class Book;
class NovelDetailActionViewModel;
class NovelCommentViewModel;
class NovelDetailMainViewModel;
class QKTableView;
class TabletDetailBackSwipe;

class NovelDetailViewController : public ZRBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public NovelDetailLeftCell1TableViewCellDelegate,
                                  public NovelDetailRightCommendTableViewCellDelegate,
                                  public NovelDetailRightCmtsListlTableViewCellDelegate,
                                  public ZRSegmentViewDelegate,
                                  public NovelAddCollectViewControllerDelegate,
                                  public NovelBountyViewControllerDelegate,
                                  public NovelTicketViewControllerDelegate,
                                  public NovelScroeViewControllerDelegate,
                                  public PanelHost,
                                  public CommentPopupHost {
    Q_OBJECT
public:
    static constexpr qreal kLeftWidth = 280;
    static constexpr qreal kActionRowHeight = 100;
    static constexpr qreal kRecommendRowHeight = 200;
    static constexpr qreal kAuthorNovelRowHeight = 25;
    static constexpr qreal kCommentPanelMinimum = 300;
    static constexpr qreal kSwipeFraction = 1.0 / 3;

    NovelDetailViewController(qint64 novelId, qint64 typeId, const QString &authorName, QObject *parent = nullptr);
    ~NovelDetailViewController() override;

    qint64 nid() const { return m_nid; }
    qint64 typeId() const { return m_typeId; }
    QString authorName() const { return m_authorName; }
    const BookLibNovelDetail &novelDetail() const { return m_novelDetail; }
    const AuthorInfo &authorInfo() const { return m_authorInfo; }
    qint64 commentType() const { return m_commentType; }
    bool detailLoaded() const;
    NovelDetailMainViewModel *novelDetailMainViewModel() const { return m_mainViewModel.get(); }
    NovelDetailActionViewModel *novelDetailActionViewModel() const { return m_actionViewModel.get(); }
    NovelCommentViewModel *novelCommentViewModel() const { return m_commentViewModel.get(); }

    platform::TableView *leftTableView() const;
    QKTableView *tableView() const;
    NovelDetailCoverCell *leftCell0() const { return m_coverCell; }
    NovelDetailLeftCell1TableViewCell *actionRow() const;
    NovelDetailIntroCell *rightIntroCell() const { return m_introCell; }
    NovelDetailCommentHeaderCell *rightCommentCell() const { return m_commentHeaderCell; }
    NovelDetailRightCmtsListlTableViewCell *cmtsListCell() const { return m_cmtsListCell; }
    NovelDetailRightCommendTableViewCell *recommendRow() const;

    NovelTicketViewController *awardTicketVC() const { return m_awardTicketVC; }
    NovelScroeViewController *scoreVC() const { return m_scoreVC; }
    platform::ViewController *addShortCmtVC() const { return m_addShortCmtVC; }
    platform::ViewController *addLongCmtVC() const { return m_addLongCmtVC; }
    platform::ViewController *categoryMainVC() const { return m_categoryMainVC; }
    platform::ViewController *longCmtDetailVC() const { return m_longCmtDetailVC; }
    platform::ViewController *shortCmtDetailVC() const { return m_shortCmtDetailVC; }

    // Heights by the rules of the two tables.
    static qreal authorRowHeight(const QString &introduce, qreal tableWidth);
    static qreal introRowHeight(const QString &intro, qreal tableWidth);
    static qreal commentPanelHeight(qreal introTextHeight, qreal screenHeight);
    // The figures line and the update line of the author row.
    static QString figuresText(qint64 charCount, qint64 viewTimes);
    static QString updateText(const QVariant &lastUpdateTime);

    void btnPress(platform::Button *sender);
    void writeCommentPress();
    void shareBook();
    void navBarRightBtnOnClicked(platform::Button *sender) override;

    // --- Actions and overlays ---------------------------------------------------------
    void openAddCollectViewController(qint64 novelId);
    void openNovelBountyViewController(qint64 novelId);
    void openNovelTicketController(qint64 novelId);
    void openNovelScoreViewController(qint64 novelId);
    void postNovelFavToServer(NovelDetailLeftCell1CollectionViewCell *cell);
    void openAddShortCommentView(qint64 novelId);
    void openAddLongCommentView(qint64 novelId);
    void openLongCommentDetailViewController(const QVariantMap &comment);
    void openShortCommentDetailViewController(const QVariantMap &comment);
    void openCategoryViewController(qint64 tabIndex);
    void toBookCategory(const std::shared_ptr<Book> &book, qint64 selectIndex);
    void openLoginViewController();
    void openBuyViewController();
    void reSetFrameWhenScreenChange(int orientation, QSizeF size);

    // Called by the panels and forms other areas make.
    void closePanel(QObject *panel) override;
    void formPublished(QObject *form, qint64 buttonTag) override;
    void formKeyboardShowOrHide(QObject *form, bool shown) override;

    // --- Delegates ----------------------------------------------------------------------
    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void novelDetailLeftCell1TableViewCellSelect(NovelDetailLeftCell1CollectionViewCell *cell, qint64 cellIndex) override;
    void novelDetailRightCommendTableViewCellSelect(qint64 novelId, qint64 typeId, const QString &authorName) override;
    void novelDetailRightCmtsListlTableViewCellSelected(qint64 kind, const QVariantMap &commentDetail) override;
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void novelAddCollectViewControllerDelegateCollect(qint64 code) override;
    void novelBountyViewControllerBtnPress(QObject *sender, qint64 fireMoney, qint64 buttonTag) override;
    void novelTicketViewControllerDelegateBtnPress(const QString &text, qint64 ticketNum, qint64 buttonTag) override;
    void novelTicketViewControllerDelegateKeyboardShowOrHide(bool shown) override;
    void novelScroeViewControllerDelegateBtnPress(qint64 code, bool isModify) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // The panels laid over the page appear and disappear with it.
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    void myInit();
    void dataAnswered(const QString &text);
    void likeAnswered(const QString &text);
    void setReprintNotices();
    void fillIntro();
    void reloadTables();
    // The widths of the left and the right table.
    QSizeF measuredWidths() const;
    void saveDetail();
    void setActionsEnabled(bool enabled);
    template <class Dialog>
    Dialog *openDialog(QPointer<Dialog> &slot);
    template <class Dialog>
    void closeDialog(QPointer<Dialog> &slot);
    void closeForm(QPointer<platform::ViewController> &slot);
    platform::ViewController *openPanel(QPointer<platform::ViewController> &slot, const QString &name,
                                        const QVariantMap &arguments);
    void presentInNavigation(const QString &name);
    QVariantMap overlayArguments(const QVariantMap &more) const;

    qint64 m_nid;
    qint64 m_typeId;
    QString m_authorName;
    BookLibNovelDetail m_novelDetail;
    AuthorInfo m_authorInfo;
    qint64 m_commentType = 0;
    std::unique_ptr<NovelDetailMainViewModel> m_mainViewModel;
    std::unique_ptr<NovelDetailActionViewModel> m_actionViewModel;
    std::shared_ptr<NovelCommentViewModel> m_commentViewModel;

    platform::View *m_mainContentView = nullptr;
    // Gone already when the window's views go before this screen.
    QPointer<platform::TableView> m_leftTableView;
    QPointer<QKTableView> m_tableView;
    QPointer<NovelDetailCoverCell> m_coverCell;
    QPointer<NovelDetailIntroCell> m_introCell;
    QPointer<NovelDetailCommentHeaderCell> m_commentHeaderCell;
    QPointer<NovelDetailRightCmtsListlTableViewCell> m_cmtsListCell;
    QPointer<NovelDetailLeftCell1CollectionViewCell> m_favCell;

    QPointer<NovelAddCollectViewController> m_addCollectVC;
    QPointer<NovelBountyViewController> m_bountyVC;
    QPointer<NovelTicketViewController> m_awardTicketVC;
    QPointer<NovelScroeViewController> m_scoreVC;
    QPointer<platform::ViewController> m_addShortCmtVC;
    QPointer<platform::ViewController> m_addLongCmtVC;
    QPointer<platform::ViewController> m_categoryMainVC;
    QPointer<platform::ViewController> m_longCmtDetailVC;
    QPointer<platform::ViewController> m_shortCmtDetailVC;

    std::unique_ptr<TabletDetailBackSwipe> m_backSwipe;
    QSizeF m_laidOutSize;
    QSizeF m_measuredWidths;
    QList<platform::reactive::Disposable> m_subscriptions;
};
