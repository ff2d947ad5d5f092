#pragma once
// The tablet panel of one short comment with its replies (see TabletCommentDetailPanel).
// A text longer than 4 characters shows without the line breaks (CR LF) that lie within
// its first 4.

#include "comments/tablet/TabletCommentDetailPanel.h"

class ShortCmtDetailViewModel;

class ShortCommentDetailViewControllerDelegate {
public:
    virtual ~ShortCommentDetailViewControllerDelegate() = default;
    virtual void ShortCommentDetailViewControllerDelegateClosePress(qint64 tag) = 0;
};

class ShortCommentDetailViewController : public TabletCommentDetailPanel {
    Q_OBJECT
public:
    static ShortCommentDetailViewController *instanceWithParam(const QVariantMap &comment);
    explicit ShortCommentDetailViewController(const QVariantMap &comment, QObject *parent = nullptr);
    ~ShortCommentDetailViewController() override;

    void setDelegate(ShortCommentDetailViewControllerDelegate *delegate) { m_delegate = delegate; }

    // The content with the CR LF pairs of its first 4 characters taken out.
    static QString withoutEarlyLineBreaks(const QString &content);

protected:
    NovelCmtDetailModel *model() const override;
    void prepareReply(AddShortCommentViewController *popup) override;
    platform::TableViewCell *commentCell(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal commentRowHeight(qreal tableWidth) const override;
    qreal replyChrome() const override { return 75; }
    QString shownContent(const QString &content) const override { return withoutEarlyLineBreaks(content); }
    void closeViewController(qint64 tag) override;

private:
    ShortCommentDetailViewControllerDelegate *m_delegate = nullptr;
    std::shared_ptr<ShortCmtDetailViewModel> m_model;
};
