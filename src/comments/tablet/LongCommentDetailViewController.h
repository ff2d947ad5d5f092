#pragma once
// The tablet panel of one review with its replies (see TabletCommentDetailPanel); the
// review's own row replies (its reply box) and likes (its useful box), after which the
// row plays its "+1" and shows the raised count.

#include "comments/tablet/TabletCommentDetailPanel.h"
#include "detail/tablet/NovelDetailRightCmtsListlTableViewCell.h"

class LongCmtDetailViewModel;

class LongCommentDetailViewControllerDelegate {
public:
    virtual ~LongCommentDetailViewControllerDelegate() = default;
    virtual void LongCommentDetailViewControllerDelegateClosePress(qint64 tag) = 0;
};

class LongCommentDetailViewController : public TabletCommentDetailPanel, public NovelDetailLongCmtTableViewCellDelegate {
    Q_OBJECT
public:
    static LongCommentDetailViewController *instanceWithParam(const QVariantMap &comment);
    explicit LongCommentDetailViewController(const QVariantMap &comment, QObject *parent = nullptr);
    ~LongCommentDetailViewController() override;

    void setDelegate(LongCommentDetailViewControllerDelegate *delegate) { m_delegate = delegate; }
    LongCmtDetailViewModel *longCmtDetailViewModel() const { return m_model.get(); }

    void lcmtFavourToServer(qint64 cmtId, qint64 row, NovelDetailLongCmtTableViewCell *cell);
    void NovelDetailLongCmtTableViewCellDelegatePress(qint64 tag, qint64 cmtId, qint64 row,
                                                      NovelDetailLongCmtTableViewCell *lcmtCell) override;

protected:
    NovelCmtDetailModel *model() const override;
    void prepareReply(AddShortCommentViewController *popup) override;
    platform::TableViewCell *commentCell(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal commentRowHeight(qreal tableWidth) const override;
    qreal replyChrome() const override { return 70; }
    void closeViewController(qint64 tag) override;
    void initViewModelSingal() override;

private:
    LongCommentDetailViewControllerDelegate *m_delegate = nullptr;
    std::shared_ptr<LongCmtDetailViewModel> m_model;
    QPointer<NovelDetailLongCmtTableViewCell> m_favLongCmtCell;
};
