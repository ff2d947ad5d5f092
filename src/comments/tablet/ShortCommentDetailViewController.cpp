#include "comments/tablet/ShortCommentDetailViewController.h"

#include "comments/model/CommentDetailModels.h"
#include "comments/tablet/TabletCommentRows.h"

namespace {

constexpr qsizetype kEarlyChars = 4;

} // namespace

ShortCommentDetailViewController *ShortCommentDetailViewController::instanceWithParam(const QVariantMap &comment)
{
    return new ShortCommentDetailViewController(comment);
}

ShortCommentDetailViewController::ShortCommentDetailViewController(const QVariantMap &comment, QObject *parent)
    : TabletCommentDetailPanel(comment, parent)
{
    QVariantMap shown = comment;
    shown.insert(QStringLiteral("content"), withoutEarlyLineBreaks(BookLibCommentDetail(comment).content()));
    if (comment.contains(QStringLiteral("content")))
        m_commentDetail = BookLibCommentDetail(shown);
    m_model = m_commentDetail.commentId() < 1 ? std::make_shared<ShortCmtDetailViewModel>(0)
                                              : std::make_shared<ShortCmtDetailViewModel>(comment);
}

ShortCommentDetailViewController::~ShortCommentDetailViewController()
{
    m_delegate = nullptr;
}

QString ShortCommentDetailViewController::withoutEarlyLineBreaks(const QString &content)
{
    if (content.size() <= kEarlyChars)
        return content;
    QString head = content.left(kEarlyChars);
    head.remove(QStringLiteral("\r\n"));
    return head + content.mid(kEarlyChars);
}

NovelCmtDetailModel *ShortCommentDetailViewController::model() const
{
    return m_model.get();
}

void ShortCommentDetailViewController::prepareReply(AddShortCommentViewController *popup)
{
    popup->setAddCommentOrReplayType(AddShortCommentViewController::ReplyToShort);
    popup->setShortCmtDetailViewModel(m_model);
}

platform::TableViewCell *ShortCommentDetailViewController::commentCell(platform::TableView *tableView,
                                                                       const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<NovelDetailShortCmtTableViewCell *>(
        tableView->dequeueReusableCell(NovelDetailShortCmtTableViewCell::reuseId, indexPath));
    TabletCommentRows::fillShort(cell, m_commentDetail, NovelDetailShortCmtTableViewCell::Head,
                                 withoutEarlyLineBreaks(m_commentDetail.content()));
    cell->setDelegate(nullptr);
    return cell;
}

qreal ShortCommentDetailViewController::commentRowHeight(qreal tableWidth) const
{
    return TabletCommentRows::commentTextHeight(withoutEarlyLineBreaks(m_commentDetail.content()), m_commentDetail.extType(),
                                                tableWidth - 80)
           + 75;
}

void ShortCommentDetailViewController::closeViewController(qint64 tag)
{
    if (m_delegate)
        m_delegate->ShortCommentDetailViewControllerDelegateClosePress(tag);
    else
        TabletCommentDetailPanel::closeViewController(tag);
}
