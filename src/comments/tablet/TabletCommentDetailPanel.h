#pragma once
// What the tablet panels of one comment share (ShortCommentDetailViewController for a
// short comment, LongCommentDetailViewController for a review): laid over the screen
// that opened it, a dimmed backdrop and on the right a body with the title "评论详情",
// a close button, the comment with its replies (pull-to-refresh, the next page near the
// end) and a reply box. The box, the comment and a reply open the reply popup; a reply
// always goes to the shown comment through the panel's model.
//
// Closing: the close button tells tag 1 (the panel only), a tap on the backdrop tag 2
// (the opener may close itself too). A panel the hub made with a host object and no
// delegate tells the host, a PanelHost, to closePanel instead.

#include "comments/model/BookLibCommentDetail.h"
#include "comments/tablet/AddShortCommentViewController.h"
#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/TableView.h"
#include "platform/reactive/Disposable.h"
#include "shell/HubPanelHost.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform
class NovelCmtDetailModel;
class QKTableView;

class TabletCommentDetailPanel : public ZRBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public NovelDetailShortCmtTableViewCellDelegate,
                                 public AddShortCommentViewControllerDelegate,
                                 public TurningPanel {
    Q_OBJECT
public:
    enum CloseTag : qint64 { ClosePanelTag = 1, CloseAllTag = 2 };
    static constexpr qreal kBodyWidth = 480;
    static constexpr qreal kPagingDistance = 10;

    ~TabletCommentDetailPanel() override;

    const BookLibCommentDetail &commentDetail() const { return m_commentDetail; }
    QKTableView *tableView() const { return m_tableView; }
    platform::Button *replayBtn() const { return m_replayBtn; }
    platform::Button *headViewColseBtn() const { return m_headViewColseBtn; }
    // The dimmed room left of the body.
    platform::Button *backdropBtn() const { return m_backdropBtn; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::View *showContentView() const { return m_showContentView; }
    AddShortCommentViewController *commentAddView() const { return m_commentAddView; }
    void setHost(QObject *host) { m_host = host; }

    void reLayoutAllViews(int orientation) override;
    void closeBtnPress(platform::Button *sender);
    void replayBtnPress();
    void openAddCommentView(qint64 commentId, const QString &displayName);

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void NovelDetailShortCmtTableViewCellDelegateReplayPress(qint64 commentId, const QString &displayName) override;
    void AddShortCommentViewControllerDelegatePublish(const QString &text, qint64 buttonTag) override;
    void AddShortCommentViewControllerDelegateKeyboardShowOrHide(bool shown) override;

protected:
    TabletCommentDetailPanel(const QVariantMap &comment, QObject *parent);
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    virtual NovelCmtDetailModel *model() const = 0;
    // The reply popup's mode and model.
    virtual void prepareReply(AddShortCommentViewController *popup) = 0;
    virtual platform::TableViewCell *commentCell(platform::TableView *tableView, const platform::IndexPath &indexPath) = 0;
    virtual qreal commentRowHeight(qreal tableWidth) const = 0;
    virtual qreal replyChrome() const = 0;
    // The text a row shows (the short panel drops early line breaks).
    virtual QString shownContent(const QString &content) const { return content; }
    virtual void closeViewController(qint64 tag);
    virtual void initViewModelSingal();
    void keep(platform::reactive::Disposable subscription) { m_subscriptions << std::move(subscription); }
    void showTip(const QString &text);
    void reloadAnswered(const QString &text);

    BookLibCommentDetail m_commentDetail;

private:
    void myInit();
    void layoutAllSubviews();
    QVariantMap replyAt(int row) const;
    void closeReply();

    QPointer<QObject> m_host;
    QSizeF m_laidOutSize;
    BookLibCommentDetail m_replayDetail;
    platform::View *m_showContentView = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_headViewColseBtn = nullptr;
    platform::Button *m_backdropBtn = nullptr;
    QKTableView *m_tableView = nullptr;
    platform::Button *m_replayBtn = nullptr;
    QPointer<AddShortCommentViewController> m_commentAddView;
    QList<platform::reactive::Disposable> m_subscriptions;
};
