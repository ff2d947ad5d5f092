/*
 * Downloads the selected chapters of a novel as one run, buying the paid ones first where needed.
 * tapAction() opens the run and beginDownloadTask() either starts the requests or leaves the start
 * to purchaseAnswered(). From then on each answer reaches fetchOnlineChaps(), which counts it and
 * calls doDownloadArticle() for the next chapter, until the list is empty, nothing is outstanding
 * and endRun() closes the run. m_isDownloading spans all of this, the wait for the purchase
 * included, and keeps a second run from starting.
 */
#include "download/NovelDownloadHDViewModel.h"

#include "account/AccountService.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/data/ContentsService.h"
#include "shell/LocaleService.h"

#include <algorithm>

NovelDownloadHDViewModel::NovelDownloadHDViewModel(std::shared_ptr<Book> book) : NovelDownloadViewModel(std::move(book))
{
    platform::NotificationCenter::defaultCenter().observe(
        &m_observer, ContentsService::kFetchArticleContentsNotification,
        [this](const platform::Notification &notification) { fetchOnlineChaps(notification.userInfo); });
}

NovelDownloadHDViewModel::~NovelDownloadHDViewModel()
{
    // The callback holds a plain pointer to this model, so it must be gone before the members are.
    platform::NotificationCenter::defaultCenter().removeObserver(&m_observer);
}

void NovelDownloadHDViewModel::setProgress(double progress, const QString &label)
{
    m_progress = progress;
    m_progressLabel = label;
    if (m_runListener)
        m_runListener->downloadRunProgress(progress, label);
}

void NovelDownloadHDViewModel::tapSelectAll()
{
    if (!m_isDownloading)
        NovelDownloadViewModel::tapSelectAll();
}

void NovelDownloadHDViewModel::tapAction()
{
    if (m_isDownloading || isLoadingOnline())
        return;
    if (selectCellList().isEmpty()) {
        tip(Tip::Normal, localText(QStringLiteral("请选择要下载的章节")));
        return;
    }
    // Set before the listener is called, so a tap made from within its callbacks is ignored.
    m_isDownloading = true;
    setProgress(0, QStringLiteral("0%"));
    if (m_runListener)
        m_runListener->downloadRunShowTipView();
    recordInHistory();
    beginDownloadTask();
}

void NovelDownloadHDViewModel::beginDownloadTask()
{
    if (selectCellList().isEmpty()) {
        m_isDownloading = false;
        if (m_runListener)
            m_runListener->downloadRunHideTipView();
        return;
    }
    m_totoleArticle = selectCellList().size();
    m_finishArticle = 0;
    m_isDownloading = true;
    m_hasBuyVip = false;
    if (!chaptersToBuy().isEmpty()) {
        const PurchaseStart start = buyOrDropVip([this](const QString &text) {
            if (m_runListener)
                m_runListener->downloadRunHostTip(text);
        });
        // The run stays open without any request sent; purchaseAnswered() carries it on. The flag
        // makes endRun() refresh the directory online.
        if (start == PurchaseStart::Sent) {
            m_hasBuyVip = true;
            return;
        }
    }
    // Taken from the end: reversed, the chapters are asked for in selection order.
    m_runList = selectCellList();
    std::reverse(m_runList.begin(), m_runList.end());
    doDownloadArticle();
    addToPocketIfNedd();
}

void NovelDownloadHDViewModel::purchaseSent()
{
    setProgress(0.05, QStringLiteral("5%"));
    // Replaces the "5%" label at once while the bar stays at 0.05; the listener gets both calls.
    setProgress(0.05, localText(QStringLiteral("正在购买 VIP 内容，请稍候")));
}

void NovelDownloadHDViewModel::purchaseAnswered(bool bought, const QString &message, const QList<Article> &captured)
{
    if (listener())
        listener()->downloadModelHideHud();
    if (!bought) {
        // A failed purchase ends the run without endRun(), which would blank the label, so the
        // message stays in place.
        setProgress(1.0, message.isEmpty() ? localText(QStringLiteral("购买失败，请稍后再试")) : message);
        m_isDownloading = false;
        return;
    }
    setProgress(0.5, localText(QStringLiteral("正在支付，请稍候")));
    // The run takes the chapters handed over with the answer, not the selection as it is now.
    m_runList = captured;
    std::reverse(m_runList.begin(), m_runList.end());
    doDownloadArticle();
    AccountService::sharedInstance().reloadUserMoney();
}

void NovelDownloadHDViewModel::doDownloadArticle()
{
    if (!m_runList.isEmpty()) {
        // One call sends at most one request. At the limit it simply returns, since the next
        // answer calls again.
        if (m_downloadingCount >= kMaxRequests)
            return;
        // At least 1, so the division holds for an empty total. With 3 of 8 answered the progress
        // is 0.375 and the label "37%", rounded down.
        const qint64 total = std::max<qint64>(1, m_totoleArticle);
        setProgress(double(m_finishArticle) / double(total), QStringLiteral("%1%").arg(m_finishArticle * 100 / total));
        const Article article = m_runList.takeLast();
        ++m_downloadingCount;
        // Count and id are noted before the request goes out, so an answer that comes during the
        // call is still recognised.
        m_requested.insert(article._id);
        ContentsService::sharedInstance().fetchArticleContent(article);
        return;
    }
    // All chapters are asked for but some answers are still due; the last of them ends the run.
    if (m_downloadingCount != 0)
        return;
    endRun();
}

void NovelDownloadHDViewModel::endRun()
{
    if (m_runListener)
        m_runListener->downloadRunHideTipView();
    setProgress(0, QString());
    // Cleared before the reload, so code that the reload calls finds the run already over.
    m_isDownloading = false;
    if (m_hasBuyVip)
        reloadDirOnline(); // the bought chapters' prices have changed on the service
    else
        reloadCategoryData();
}

void NovelDownloadHDViewModel::fetchOnlineChaps(const QVariantMap &userInfo)
{
    if (userInfo.value(QStringLiteral("bookid")).toLongLong() != book()->_id)
        return;
    // Answers to other requesters of this novel (the reader's preloading) are not the
    // run's: counting them would end the run early or never.
    if (!m_requested.remove(userInfo.value(QStringLiteral("artid")).toLongLong()))
        return;
    // A failed chapter is reported and then counted like any other: it is not asked for again, and
    // the run goes on.
    if (userInfo.value(QStringLiteral("code")).toInt() == -1) {
        const QString message = userInfo.value(QStringLiteral("msg")).toString();
        tip(Tip::Fast, message.isEmpty() ? localText(QStringLiteral("加载正文出错")) : message);
    }
    // The id was removed above, so a repeated answer for the same chapter does not get here and
    // cannot lower the count twice.
    --m_downloadingCount;
    ++m_finishArticle;
    doDownloadArticle();
}
