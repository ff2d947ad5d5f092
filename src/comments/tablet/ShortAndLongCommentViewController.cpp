#include "comments/tablet/ShortAndLongCommentViewController.h"

#include "comments/model/NovelCommentViewModel.h"
#include "comments/model/PostedComment.h"
#include "comments/tablet/TabletCommentRows.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <algorithm>

ShortAndLongCommentViewController *ShortAndLongCommentViewController::initWithNovelId(qint64 novelId)
{
    return new ShortAndLongCommentViewController(novelId);
}

ShortAndLongCommentViewController::ShortAndLongCommentViewController(qint64 novelId, QObject *parent)
    : TabletCommentListPanel(novelId, parent)
{
}

ShortAndLongCommentViewController::~ShortAndLongCommentViewController()
{
    m_delegate = nullptr;
    for (platform::reactive::Disposable &request : m_requests)
        request.dispose();
}

QString ShortAndLongCommentViewController::cacheKey(qint64 tab, qint64 novelId)
{
    return (tab == ShortTab ? QStringLiteral("book_novel_detail_shortcmt_%1_key")
                            : QStringLiteral("book_novel_detail_longcmt_%1_key"))
        .arg(novelId);
}

void ShortAndLongCommentViewController::viewDidLoad()
{
    TabletCommentListPanel::viewDidLoad();
    // No pull-to-refresh here: further pages come from the last row alone.
    tableView()->setEnableRefresh(false);
    // Posting only: the lists are the panel's own.
    m_postViewModel = std::make_shared<NovelCommentViewModel>(m_nid, m_commentType);
    relaodDataWhenChangeToVisible();
}

QVariantList &ShortAndLongCommentViewController::listFor(qint64 tab)
{
    return tab == ShortTab ? m_shortCommentArray : m_longCommentArray;
}

qint64 &ShortAndLongCommentViewController::pageFor(qint64 tab)
{
    return tab == ShortTab ? m_curShortCmdPageNo : m_curLongCmdPageNo;
}

bool ShortAndLongCommentViewController::isLoading() const
{
    return m_loading[m_commentType == ShortTab ? 0 : 1];
}

void ShortAndLongCommentViewController::relaodDataWhenChangeToVisible()
{
    QVariantList &list = listFor(m_commentType);
    if (list.isEmpty())
        list = BookLibService::sharedInstance().getLocalObjectByKey(cacheKey(m_commentType, m_nid)).toList();
    if (!list.isEmpty())
        pageFor(m_commentType) = getCurPageNo(list.size(), kPageCount);
    else
        loadData(nullptr);
    tableView()->reloadData();
}

void ShortAndLongCommentViewController::loadData(std::function<void()> completion)
{
    qint64 &page = pageFor(m_commentType);
    const qint64 previous = page;
    page = 0;
    getDataListFromServer(std::move(completion), false, previous);
}

void ShortAndLongCommentViewController::loadMoreData(std::function<void()> completion)
{
    qint64 &page = pageFor(m_commentType);
    const qint64 previous = page;
    page += 1;
    getDataListFromServer(std::move(completion), true, previous);
}

void ShortAndLongCommentViewController::getDataListFromServer(std::function<void()> completion, bool, qint64 previousPage)
{
    const qint64 tab = m_commentType;
    const qint64 page = pageFor(tab);
    BookLibService &service = BookLibService::sharedInstance();
    ApiSession::Signal request = tab == ShortTab
                                     ? service.getShortCommedListFromServer(page, kPageCount, m_nid, QString())
                                     : service.getLongCommedListFromServer(page, kPageCount, m_nid, kReviewCharlen,
                                                                           QStringLiteral("addtime"), QStringLiteral("desc"));
    platform::reactive::Disposable &slot = m_requests[tab == ShortTab ? 0 : 1];
    // A reload takes the place of a page still on its way.
    slot.dispose();
    m_loading[tab == ShortTab ? 0 : 1] = true;
    QPointer<ShortAndLongCommentViewController> self(this);
    slot = request.deliverOnMainThread().subscribe(
        [self, tab, page, previousPage, completion](const ApiResponse &response) {
            if (self)
                self->pageAnswered(tab, page, previousPage, response, completion);
        },
        [self, tab, page, previousPage, completion](const platform::reactive::Error &error) {
            if (self)
                self->pageFailed(tab, page, previousPage, error, completion);
        });
}

void ShortAndLongCommentViewController::pageAnswered(qint64 tab, qint64 page, qint64 previousPage,
                                                     const ApiResponse &response, const std::function<void()> &completion)
{
    m_loading[tab == ShortTab ? 0 : 1] = false;
    if (UIViewZRProgressHUB::checkResponseData(view(), response.verdict(), true)) {
        QVariantList &list = listFor(tab);
        const QVariantList data = ApiEnvelope::dataList(response);
        if (page == 0)
            list = data;
        else
            list.append(data);
        // The whole list, so that the panel opened again pages on from its end.
        BookLibService::sharedInstance().setLocalObjectByKey(list, cacheKey(tab, m_nid), kCacheMinutes);
    } else {
        rollBack(tab, page, previousPage);
        if (completion)
            completion();
        return;
    }
    if (completion)
        completion();
    tableView()->reloadData();
}

void ShortAndLongCommentViewController::addShortComment(const QVariantMap &comment)
{
    m_shortCommentArray.append(comment);
    tableView()->reloadData();
}

void ShortAndLongCommentViewController::addLongComment(const QVariantMap &comment)
{
    m_longCommentArray.append(comment);
    tableView()->reloadData();
}

void ShortAndLongCommentViewController::rollBack(qint64 tab, qint64 page, qint64 previousPage)
{
    // The page never came: the counter goes back, so the last row asks for it again.
    if (pageFor(tab) == page)
        pageFor(tab) = previousPage;
}

void ShortAndLongCommentViewController::pageFailed(qint64 tab, qint64 page, qint64 previousPage,
                                                   const platform::reactive::Error &error,
                                                   const std::function<void()> &completion)
{
    m_loading[tab == ShortTab ? 0 : 1] = false;
    rollBack(tab, page, previousPage);
    const std::optional<ApiResponse> answer = NSErrorApiResponse::apiResponse(error);
    if (answer && answer->hasBody())
        UIViewZRProgressHUB::checkResponseData(view(), answer->verdict(), true);
    else
        handleRequestFailureWithError(error.localizedDescription());
    if (completion)
        completion();
    // Nothing changed to show, and a reload would show the last row again, which would
    // ask for the failed page at once and again after every failure.
}

int ShortAndLongCommentViewController::numberOfSectionsInTableView(platform::TableView *)
{
    return 1;
}

QVariantList ShortAndLongCommentViewController::listOf(int section) const
{
    if (section != 0)
        return {};
    return m_commentType == ShortTab ? m_shortCommentArray : m_longCommentArray;
}

void ShortAndLongCommentViewController::willShowRow(const platform::IndexPath &indexPath)
{
    const qint64 n = listFor(m_commentType).size();
    if (n > 0 && !isLoading() && n - indexPath.row <= 1 && checkHasNextPage(n, kPageCount)
        && pageFor(m_commentType) == getCurPageNo(n, kPageCount))
        loadMoreData(nullptr);
}

qreal ShortAndLongCommentViewController::shortRowHeight(const QString &content, qint64 extType, qreal width) const
{
    if (content.isEmpty())
        return kShortChrome;
    return std::min(kShortMaxHeight, kShortChrome + TabletCommentRows::commentTextHeight(content, extType, width));
}

void ShortAndLongCommentViewController::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    if (tag != ShortTab && tag != LongTab)
        return;
    m_commentType = tag;
    if (tag == LongTab && m_longCommentArray.isEmpty())
        loadData(nullptr);
    tableView()->reloadData();
}

void ShortAndLongCommentViewController::prepareShortPopup(AddShortCommentViewController *popup)
{
    popup->setNovelCommentViewModel(m_postViewModel);
}

void ShortAndLongCommentViewController::prepareLongPopup(AddLongCommentViewController *popup)
{
    popup->setNovelCommentViewModel(m_postViewModel);
}

QVariantMap ShortAndLongCommentViewController::postedRecord(const QString &text, const QString &title, qint64 score) const
{
    QVariantMap record = PostedComment::make(0, m_nid, NSStringExtension::trim(text));
    if (score >= 0) {
        record.insert(QStringLiteral("point"), double(score));
        record.insert(QStringLiteral("favCount"), 0);
        record.insert(QStringLiteral("title"), NSStringExtension::trim(title));
    }
    return record;
}

void ShortAndLongCommentViewController::shortPosted(const QString &text)
{
    m_shortCommentArray.append(postedRecord(text, QString(), -1));
    closeShortPopup();
    showPosted(1.0);
}

void ShortAndLongCommentViewController::longPosted(const QString &text)
{
    const QString title = addLongCmtVC() ? addLongCmtVC()->titleTextField()->text() : QString();
    const qint64 score = addLongCmtVC() ? qint64(addLongCmtVC()->getScore()) : 0;
    m_longCommentArray.append(postedRecord(text, title, score));
    closeLongPopup();
    showPosted(1.0);
}

void ShortAndLongCommentViewController::closeBtnPress()
{
    if (m_delegate)
        m_delegate->shortAndLongCommentViewControllerDelegateClosePress();
    else
        TabletCommentListPanel::closeBtnPress();
}
