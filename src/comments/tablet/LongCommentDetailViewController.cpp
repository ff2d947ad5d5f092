/*
 * Shows one review in a tablet panel and lets the reader reply to it or like it. The review's cell
 * reports presses back here: a reply opens a popup that posts through this panel's model, and a
 * like goes straight to that model. The like's answer returns on the favour signal, which updates
 * the remembered cell or shows a tip.
 */
#include "comments/tablet/LongCommentDetailViewController.h"

#include "comments/model/CommentDetailModels.h"
#include "comments/tablet/TabletCommentRows.h"
#include "platform/Dispatch.h"

namespace {

constexpr qreal kReviewLineSpacing = 8;

} // namespace

LongCommentDetailViewController *LongCommentDetailViewController::instanceWithParam(const QVariantMap &comment)
{
    return new LongCommentDetailViewController(comment);
}

LongCommentDetailViewController::LongCommentDetailViewController(const QVariantMap &comment, QObject *parent)
    : TabletCommentDetailPanel(comment, parent)
{
    // An id below 1 builds the model from 0 instead of the map. Either way m_model is set, so the
    // other methods use it without a null test.
    m_model = m_commentDetail.commentId() < 1 ? std::make_shared<LongCmtDetailViewModel>(0)
                                              : std::make_shared<LongCmtDetailViewModel>(comment);
}

LongCommentDetailViewController::~LongCommentDetailViewController()
{
    m_delegate = nullptr;
}

NovelCmtDetailModel *LongCommentDetailViewController::model() const
{
    return m_model.get();
}

void LongCommentDetailViewController::initViewModelSingal()
{
    TabletCommentDetailPanel::initViewModelSingal();
    QPointer<LongCommentDetailViewController> self(this);
    keep(m_model->favSignal().subscribe([self](const QString &text) {
        platform::Dispatch::mainAsync(self, [self, text] {
            // Only 200 and 201 count as success; another text is shown to the reader as it came,
            // and an empty one passes silently.
            if (text == QLatin1String("200") || text == QLatin1String("201")) {
                if (self->m_favLongCmtCell)
                    self->m_favLongCmtCell->displayRowLabel();
            } else if (!text.isEmpty()) {
                self->showTip(text);
            }
        });
    }));
}

// Mode and model go together, since the popup's confirm() cannot send with one that lacks the
// other. The popup holds the model weakly, so m_model here keeps it alive.
void LongCommentDetailViewController::prepareReply(AddShortCommentViewController *popup)
{
    popup->setAddCommentOrReplayType(AddShortCommentViewController::ReplyToLong);
    popup->setLongCmtDetailViewModel(m_model);
}

platform::TableViewCell *LongCommentDetailViewController::commentCell(platform::TableView *tableView,
                                                                      const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<NovelDetailLongCmtTableViewCell *>(
        tableView->dequeueReusableCell(NovelDetailLongCmtTableViewCell::reuseId, indexPath));
    cell->setType(2);
    TabletCommentRows::fillLong(cell, m_commentDetail, kReviewLineSpacing);
    // The panel has a single review, so its row is fixed.
    cell->setCurRow(0);
    cell->setDelegate(this);
    return cell;
}

// The text has to be measured with the same line spacing commentCell() fills in, or the row would
// not fit it. A table 500 wide measures at 470, and a text 200 high then gives a row of 350.
qreal LongCommentDetailViewController::commentRowHeight(qreal tableWidth) const
{
    return TabletCommentRows::reviewTextHeight(m_commentDetail.content(), tableWidth - 30, kReviewLineSpacing) + 150;
}

void LongCommentDetailViewController::NovelDetailLongCmtTableViewCellDelegatePress(qint64 tag, qint64 cmtId, qint64 row,
                                                                                   NovelDetailLongCmtTableViewCell *lcmtCell)
{
    // A reply goes to the panel's own review, not to the id the cell sends; tags other than these
    // two do nothing.
    if (tag == NovelDetailLongCmtTableViewCell::ReplyTag)
        openAddCommentView(m_commentDetail.commentId(), QString());
    else if (tag == NovelDetailLongCmtTableViewCell::UsefulTag)
        lcmtFavourToServer(cmtId, row, lcmtCell);
}

void LongCommentDetailViewController::lcmtFavourToServer(qint64 cmtId, qint64, NovelDetailLongCmtTableViewCell *cell)
{
    // Kept because the answer carries only a text and could not tell which cell to update.
    m_favLongCmtCell = cell;
    m_model->favorComment(cmtId);
}

void LongCommentDetailViewController::closeViewController(qint64 tag)
{
    if (m_delegate)
        m_delegate->LongCommentDetailViewControllerDelegateClosePress(tag);
    else
        TabletCommentDetailPanel::closeViewController(tag);
}
