#pragma once
// The tablet reader's comment panel of the novel being read: its short comments (the
// sticky ones first, in a section of their own) and its reviews over the novel's tablet
// comment model, pull-to-refresh of the current tab, the next page near the end, the
// popups to write (posting through the panel's model, which shows the new comment
// first), a review liked from its row (its "+1" and the count kept in the list and the
// stored copy), and the panel of a tapped comment laid over the panel (one of each kind).
// Closing that panel with tag 2 closes this one as well. Closing asks the delegate, else
// the host the hub handed over (a PanelHost), else the panel takes itself away.

#include "comments/tablet/LongCommentDetailViewController.h"
#include "comments/tablet/ShortCommentDetailViewController.h"
#include "comments/tablet/TabletCommentListPanel.h"

#include <QPointer>

#include <memory>

class LongCmtDetailViewModel;
class NovelCommentViewModel;

class SimpleCmtControllerHDDelegate {
public:
    virtual ~SimpleCmtControllerHDDelegate() = default;
    virtual void SimpleCmtControllerHDDelegateClosePress() = 0;
};

class SimpleCmtControllerHD : public TabletCommentListPanel,
                              public NovelDetailLongCmtTableViewCellDelegate,
                              public ShortCommentDetailViewControllerDelegate,
                              public LongCommentDetailViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kPagingDistance = 10;

    static SimpleCmtControllerHD *initWithNovelId(qint64 novelId);
    explicit SimpleCmtControllerHD(qint64 novelId, QObject *parent = nullptr);
    ~SimpleCmtControllerHD() override;

    void setDelegate(SimpleCmtControllerHDDelegate *delegate) { m_delegate = delegate; }
    void setHost(QObject *host) { m_host = host; }
    NovelCommentViewModel *novelCommentViewModel() const { return m_novelCommentViewModel.get(); }
    LongCmtDetailViewModel *longCmtDetailViewModel() const { return m_longCmtDetailViewModel.get(); }
    ShortCommentDetailViewController *shortCmtDetailVC() const { return m_shortCmtDetailVC; }
    LongCommentDetailViewController *longCmtDetailVC() const { return m_longCmtDetailVC; }

    void closeBtnPress() override;
    void reLayoutAllViews(int orientation, QSizeF size) override;
    void relaodDataWhenChangeToVisible();
    void openShortCommentDetailViewController(const QVariantMap &comment);
    void openLongCommentDetailViewController(const QVariantMap &comment);
    void lcmtFavourToServer(qint64 cmtId, qint64 row, NovelDetailLongCmtTableViewCell *cell);

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void NovelDetailLongCmtTableViewCellDelegatePress(qint64 tag, qint64 cmtId, qint64 row,
                                                      NovelDetailLongCmtTableViewCell *lcmtCell) override;
    void ShortCommentDetailViewControllerDelegateClosePress(qint64 tag) override;
    void LongCommentDetailViewControllerDelegateClosePress(qint64 tag) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    QVariantList listOf(int section) const override;
    void prepareShortPopup(AddShortCommentViewController *popup) override;
    void prepareLongPopup(AddLongCommentViewController *popup) override;
    void willShowRow(const platform::IndexPath &indexPath) override;
    void styleShortRow(NovelDetailShortCmtTableViewCell *cell, const platform::IndexPath &indexPath) override;
    void styleLongRow(NovelDetailLongCmtTableViewCell *cell, const platform::IndexPath &indexPath) override;

private:
    void initViewModelSigal();
    void listAnswered(const QString &text);
    void favAnswered(const QString &text);
    void layOver(platform::ViewController *panel);
    template <class Panel>
    void dropPanel(QPointer<Panel> &slot);

    SimpleCmtControllerHDDelegate *m_delegate = nullptr;
    QPointer<QObject> m_host;
    std::shared_ptr<NovelCommentViewModel> m_novelCommentViewModel;
    std::shared_ptr<LongCmtDetailViewModel> m_longCmtDetailViewModel;
    QPointer<ShortCommentDetailViewController> m_shortCmtDetailVC;
    QPointer<LongCommentDetailViewController> m_longCmtDetailVC;
    QPointer<NovelDetailLongCmtTableViewCell> m_favLongCmtCell;
    qint64 m_curFavRow = -1;
    bool m_loadingShown = false;
};
