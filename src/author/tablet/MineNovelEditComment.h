#pragma once
// "管理评论", the comment tab of the author's tablet novel page: the bar "最新评论" /
// "置顶评论" over the chosen list, each comment with its reply, delete and stick (or
// unstick) buttons, and a footer button that writes a new comment. Lists are shown from
// the account's kept copy when there is one, else asked for; pull to refresh and load
// more page them.
//
// Popups are laid over the host screen (the novel page) when one is given, else over the
// tab. A reply posts through a comment model of the answered comment that the popup is
// given; a new comment through a model of the novel that the tab keeps.

#include "author/tablet/MineNovelCommentTableViewCell.h"
#include "comments/tablet/AddShortCommentViewController.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "foundation/screens/ZRBaseViewController.h"

#include <QPointer>

#include <memory>

namespace platform {
class Button;
class View;
} // namespace platform
class MineNovelCommentLists;
class NovelCommentViewModel;

class MineNovelEditComment : public ZRBaseViewController,
                             public ZRBaseRefreshTableViewDelegate,
                             public ZRSegmentViewDelegate,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate,
                             public MineNovelCommentTableViewCellDelegate,
                             public AddShortCommentViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr qreal kBarHeight = 44;
    static constexpr qreal kFooterHeight = 64;

    // The tab of that novel; `host` presents its popups (none: the tab itself).
    static MineNovelEditComment *initWithParam(qint64 novelId, platform::ViewController *host = nullptr);
    ~MineNovelEditComment() override;

    qint64 novelId() const { return m_novelId; }
    qint64 selectType() const { return m_selectType; }
    MineNovelCommentLists &lists() const { return *m_lists; }
    ZRSegmentView *headSegmentView() const { return m_headSegmentView; }
    ZRBaseRefreshTableView *tableView() const { return m_tableView; }
    platform::Button *footerBtn() const { return m_footerBtn; }
    AddShortCommentViewController *addShortCommentVC() const { return m_addShortCommentVC; }

    // Shows the chosen list: the kept copy, else the first page from the service.
    void relaodDataWhenChangeToVisible();
    void openAddCommentView(qint64 commentId, quint64 type, const QString &nickName);
    void footerBtnPress();
    // Lays the tab and its popup out again for the interface orientation.
    void reLayoutAllViews(int orientation);

    void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp) override;
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void mineNovelCommentTableViewCellBtnPress(qint64 buttonTag, qint64 commendId, qint64 row, qint64 type,
                                               const QString &nickName) override;
    void AddShortCommentViewControllerDelegatePublish(const QString &text, qint64 buttonTag) override;
    void AddShortCommentViewControllerDelegateKeyboardShowOrHide(bool shown) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    MineNovelEditComment(qint64 novelId, platform::ViewController *host);
    void createHeadNavBar();
    void layoutTab();
    void showList();
    void closePopup();
    platform::ViewController *presenter();
    platform::View *popupParent();

    qint64 m_novelId;
    qint64 m_selectType = 0;
    QPointer<platform::ViewController> m_host;
    std::unique_ptr<MineNovelCommentLists> m_lists;
    std::shared_ptr<NovelCommentViewModel> m_postModel;
    QSizeF m_laidOutSize;
    platform::View *m_headView = nullptr;
    platform::View *m_segmentBGView = nullptr;
    ZRSegmentView *m_headSegmentView = nullptr;
    ZRBaseRefreshTableView *m_tableView = nullptr;
    platform::View *m_footerView = nullptr;
    platform::Button *m_footerBtn = nullptr;
    QPointer<AddShortCommentViewController> m_addShortCommentVC;
};
