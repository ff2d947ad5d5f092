#pragma once
// What the tablet's two comment list panels share (the reader's SimpleCmtControllerHD and
// ShortAndLongCommentViewController): over the host's whole area a head strip with the
// tabs "简评" and "书评", the write button and the close button, then the list of the
// chosen tab in the tablet detail page's comment rows. The write button opens the popup
// of the tab (a short comment or a review); the panel closes it on cancel and after a
// post, and lays it out again above the keyboard and after a rotation.
//
// Without a delegate the close button takes the panel's view away and lets the panel go.

#include "comments/model/BookLibCommentDetail.h"
#include "comments/tablet/AddLongCommentViewController.h"
#include "comments/tablet/AddShortCommentViewController.h"
#include "detail/tablet/NovelDetailRightCmtsListlTableViewCell.h"
#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/TableView.h"
#include "platform/reactive/Disposable.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

namespace platform {
class Button;
class View;
} // namespace platform
class QKTableView;

class TabletCommentListPanel : public ZRBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public ZRSegmentViewDelegate,
                               public AddShortCommentViewControllerDelegate,
                               public AddLongCommentViewControllerDelegate {
    Q_OBJECT
public:
    enum Tab : qint64 { ShortTab = 0, LongTab = 1 };
    static constexpr qreal kHeadHeight = 64;
    static constexpr qreal kShortEmptyHeight = 70;
    static constexpr qreal kLongEmptyHeight = 190;
    static constexpr qreal kLongMaxHeight = 240;

    ~TabletCommentListPanel() override;

    qint64 commentType() const { return m_commentType; }
    qint64 nid() const { return m_nid; }
    QKTableView *tableView() const { return m_tableView; }
    ZRSegmentView *rightCommentSegment() const { return m_rightCommentSegment; }
    platform::Button *rightCommentBtn() const { return m_rightCommentBtn; }
    platform::Button *closeBtn() const { return m_closeBtn; }
    platform::View *headView() const { return m_headView; }
    AddShortCommentViewController *addShortCmtVC() const { return m_addShortCmtVC; }
    AddLongCommentViewController *addLongCmtVC() const { return m_addLongCmtVC; }

    void writeCommentPress();
    virtual void closeBtnPress();
    void openAddShortCommentView(qint64 novelId);
    void openAddLongCommentView(qint64 novelId);
    // Lays the open popups (and whatever the panel lays over itself) out again.
    virtual void reLayoutAllViews(int orientation, QSizeF size);

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void AddShortCommentViewControllerDelegatePublish(const QString &text, qint64 buttonTag) override;
    void AddShortCommentViewControllerDelegateKeyboardShowOrHide(bool shown) override;
    void AddLongCommentViewControllerDelegatePublish(const QString &text, qint64 buttonTag) override;
    void AddLongCommentViewControllerDelegateKeyboardShowOrHide(bool shown) override;

protected:
    TabletCommentListPanel(qint64 novelId, QObject *parent);
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // The list a section of the current tab shows.
    virtual QVariantList listOf(int section) const = 0;
    virtual void prepareShortPopup(AddShortCommentViewController *popup) = 0;
    virtual void prepareLongPopup(AddLongCommentViewController *popup) = 0;
    // Each row as it is about to show: the next page near the end.
    virtual void willShowRow(const platform::IndexPath &indexPath) = 0;
    virtual void styleShortRow(NovelDetailShortCmtTableViewCell *cell, const platform::IndexPath &indexPath);
    virtual void styleLongRow(NovelDetailLongCmtTableViewCell *cell, const platform::IndexPath &indexPath);
    virtual qreal shortRowHeight(const QString &content, qint64 extType, qreal width) const;
    // A popup that posted (tag 1): closed, then the success tip and the list again.
    virtual void shortPosted(const QString &text);
    virtual void longPosted(const QString &text);

    QVariantMap commentAt(const platform::IndexPath &indexPath) const;
    void closeShortPopup();
    void closeLongPopup();
    void showPosted(double seconds);
    void keep(platform::reactive::Disposable subscription) { m_subscriptions << std::move(subscription); }

    qint64 m_commentType = ShortTab;
    qint64 m_nid;
    BookLibCommentDetail m_commentDetail;

private:
    void myInit();
    void layoutPanel();

    QSizeF m_laidOutSize;
    QKTableView *m_tableView = nullptr;
    platform::View *m_headView = nullptr;
    ZRSegmentView *m_rightCommentSegment = nullptr;
    platform::Button *m_rightCommentBtn = nullptr;
    platform::Button *m_closeBtn = nullptr;
    QPointer<AddShortCommentViewController> m_addShortCmtVC;
    QPointer<AddLongCommentViewController> m_addLongCmtVC;
    QList<platform::reactive::Disposable> m_subscriptions;
};
