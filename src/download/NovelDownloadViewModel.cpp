#include "download/NovelDownloadViewModel.h"

#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/WalletRequests.h"
#include "download/DownloadHistoryService.h"
#include "download/QKDownloadNovelTask.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "shell/LocaleService.h"

#include <algorithm>
#include <utility>

NovelDownloadViewModel::NovelDownloadViewModel(std::shared_ptr<Book> book) : m_book(std::move(book))
{
    Q_ASSERT(m_book);
    setContent(NovelContent);
    // Observed for the model's whole life: an answer that comes while the page is off
    // screen still ends the loading state, which otherwise keeps the action button inert.
    platform::NotificationCenter::defaultCenter().observe(
        &m_observer, ContentsService::kFetchBookChaptersNotification,
        [this](const platform::Notification &notification) { fetchOnlineDir(notification.userInfo); });
}

NovelDownloadViewModel::~NovelDownloadViewModel()
{
    platform::NotificationCenter::defaultCenter().removeObserver(&m_observer);
    m_poll.stop();
}

void NovelDownloadViewModel::start()
{
    reloadCategoryData();
    reloadDirOnline();
}

void NovelDownloadViewModel::tip(Tip kind, const QString &text)
{
    if (m_listener)
        m_listener->downloadModelShowTip(kind, text);
}

void NovelDownloadViewModel::reloadCategoryData()
{
    m_isVip = false;
    clearLists();
    clearSelection();
    ContentsService &contents = ContentsService::sharedInstance();
    for (const ::Chapter &volume : contents.chaptersWithBook(*m_book)) {
        const QList<Article> articles = contents.articlesWithChapter(volume);
        if (articles.isEmpty())
            continue;
        appendVolume(volume, articles);
        appendChapters(articles);
        for (const Article &article : articles)
            m_isVip = m_isVip || article.isVip != 0;
        // A volume whose every chapter is stored shows ticked, as its rows do.
        volumeFollowsChapters(volume._id);
    }
    countPrice();
    if (m_listener)
        m_listener->downloadModelReload();
}

void NovelDownloadViewModel::reloadDirOnline()
{
    if (m_isLoadingOnline)
        return;
    m_isLoadingOnline = true;
    if (volumeList().isEmpty() && m_listener)
        m_listener->downloadModelShowHud(QString());
    ContentsService::sharedInstance().fetchBookChapters(*m_book);
}

void NovelDownloadViewModel::fetchOnlineDir(const QVariantMap &userInfo)
{
    if (userInfo.value(QStringLiteral("bookid")).toLongLong() != m_book->_id)
        return;
    m_isLoadingOnline = false;
    if (m_listener) {
        m_listener->downloadModelHideHud();
        m_listener->downloadModelFinishRefresh();
    }
    if (userInfo.value(QStringLiteral("code")).toInt() == 1)
        reloadCategoryData();
}

QString NovelDownloadViewModel::priceText() const
{
    return localText(QStringLiteral("需%@火劵")).replace(QStringLiteral("%@"), QString::number(m_totolePrice));
}

QString NovelDownloadViewModel::actionTitle() const
{
    return localText(m_isVip ? QStringLiteral("购 买") : QStringLiteral("下 载"));
}

QString NovelDownloadViewModel::selectAllTitle() const
{
    return localText(m_allSelected ? QStringLiteral("反选") : QStringLiteral("全选"));
}

void NovelDownloadViewModel::countPrice()
{
    m_totolePrice = 0;
    for (const Article &article : selectCellList())
        if (article.isVip != 0)
            m_totolePrice += article.needFireMoney;
}

void NovelDownloadViewModel::tapChapter(const Article &chapter)
{
    if (chapter.isDownload == 1)
        return;
    if (isChapterSelected(chapter._id))
        removeSelectCells({chapter});
    else
        addSelectCells({chapter});
    volumeFollowsChapters(chapter.chapterId);
    countPrice();
    if (m_listener)
        m_listener->downloadModelPriceChanged();
}

void NovelDownloadViewModel::volumeFollowsChapters(qint64 volumeId)
{
    // The volume reads as chosen exactly while every one of its rows shows a tick (chosen,
    // or stored already), so its own tap afterwards clears what the user sees chosen.
    const auto volume = std::find_if(volumeList().cbegin(), volumeList().cend(),
                                     [volumeId](const ::Chapter &v) { return v._id == volumeId; });
    if (volume == volumeList().cend())
        return;
    const QList<Article> chapters = chaptersOfVolume(volumeId);
    const bool whole = std::all_of(chapters.cbegin(), chapters.cend(), [this](const Article &article) {
        return article.isDownload == 1 || isChapterSelected(article._id);
    });
    if (whole)
        addSelectHeaders({*volume});
    else
        removeSelectHeaders({*volume});
}

void NovelDownloadViewModel::tapVolume(const ::Chapter &volume)
{
    if (isVolumeSelected(volume._id)) {
        QList<Article> picked;
        for (const Article &article : selectCellList())
            if (article.chapterId == volume._id)
                picked.append(article);
        removeSelectCells(picked);
        removeSelectHeaders({volume});
    } else {
        addSelectHeaders({volume});
        addSelectCells(chaptersOfVolume(volume._id));
    }
    countPrice();
    if (m_listener)
        m_listener->downloadModelReload();
}

void NovelDownloadViewModel::tapSelectAll()
{
    clearSelection();
    m_allSelected = !m_allSelected;
    if (m_allSelected) {
        addSelectHeaders(volumeList());
        for (const ::Chapter &volume : volumeList())
            addSelectCells(chaptersOfVolume(volume._id));
    }
    countPrice();
    if (m_listener)
        m_listener->downloadModelReload();
}

QList<Article> NovelDownloadViewModel::chaptersToBuy() const
{
    QList<Article> toBuy;
    for (const Article &article : selectCellList())
        if (article.isVip != 0 && article.needFireMoney >= 1)
            toBuy.append(article);
    return toBuy;
}

qint64 NovelDownloadViewModel::balance()
{
    const std::shared_ptr<AccountMoney> money = AccountService::currentAccountMoney();
    return money ? money->fireMoneyRemain : 0;
}

void NovelDownloadViewModel::recordInHistory()
{
    DownloadHistoryService::sharedInstance().addNovelId(m_book->_id, m_book->novel.get());
}

void NovelDownloadViewModel::addToPocketIfNedd()
{
    QKDownloadNovelTask::addToPocketIfNedd(m_book->_id);
}

void NovelDownloadViewModel::tapAction()
{
    if (m_isLoadingOnline)
        return;
    if (selectCellList().isEmpty()) {
        tip(Tip::Normal, localText(QStringLiteral("请选择要下载的章节")));
        return;
    }
    recordInHistory();
    beginDownloadTask();
}

NovelDownloadViewModel::PurchaseStart
NovelDownloadViewModel::buyOrDropVip(const std::function<void(const QString &)> &tellDropped)
{
    const QList<Article> toBuy = chaptersToBuy();
    const bool signedIn = AccountService::currentAccount() != nullptr;
    if (signedIn) {
        countPrice();
        if (balance() >= m_totolePrice) {
            sendPurchase(toBuy);
            addToPocketIfNedd();
            return PurchaseStart::Sent;
        }
    }
    tellDropped(localText(signedIn ? QStringLiteral("火券不足，只下载非VIP章节") : QStringLiteral("没登录，只下载非VIP章节")));
    removeSelectCells(toBuy);
    for (const Article &article : toBuy)
        volumeFollowsChapters(article.chapterId);
    countPrice();
    if (m_listener)
        m_listener->downloadModelReload();
    return PurchaseStart::Dropped;
}

void NovelDownloadViewModel::beginDownloadTask()
{
    if (chaptersToBuy().isEmpty()) {
        handOver(selectCellList());
        addToPocketIfNedd();
        return;
    }
    if (buyOrDropVip([this](const QString &text) { tip(Tip::Normal, text); }) == PurchaseStart::Sent)
        return;
    handOver(selectCellList());
    addToPocketIfNedd();
}

void NovelDownloadViewModel::sendPurchase(const QList<Article> &chapters)
{
    if (!m_novelOrderVIPPostClient) {
        m_novelOrderVIPPostClient = std::make_unique<NovelOrderVIPPostClient>();
        m_novelOrderVIPPostClient->setDelegate(this);
    }
    // What is downloaded after the answer is what the user had chosen when paying; a
    // reload meanwhile drops the selection on screen, not the order.
    m_purchasedSelection = selectCellList();
    m_buying = true;
    QVariantList chapIds;
    for (const Article &article : chapters)
        chapIds.append(article._id);
    m_novelOrderVIPPostClient->buy({{QStringLiteral("novelId"), m_book->_id},
                                    {QStringLiteral("orderAll"), false},
                                    {QStringLiteral("autoOrder"), false},
                                    {QStringLiteral("chapIds"), chapIds}});
    purchaseSent();
}

void NovelDownloadViewModel::purchaseSent()
{
    if (m_listener)
        m_listener->downloadModelShowHud(localText(QStringLiteral("正在购买 VIP 内容，请稍候")));
}

void NovelDownloadViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (!m_novelOrderVIPPostClient || client != m_novelOrderVIPPostClient.get())
        return;
    m_buying = false;
    const bool bought = response.accepted(AnswerRule::NetworkEnvelope);
    const QString message = ApiEnvelope::message(response);
    const QList<Article> captured = std::exchange(m_purchasedSelection, {});
    purchaseAnswered(bought, message, captured);
}

void NovelDownloadViewModel::purchaseAnswered(bool bought, const QString &message, const QList<Article> &captured)
{
    if (m_listener)
        m_listener->downloadModelHideHud();
    if (!bought) {
        tip(Tip::Normal, message.isEmpty() ? localText(QStringLiteral("购买失败，请稍后再试")) : message);
        return;
    }
    handOver(captured);
    AccountService::sharedInstance().reloadUserMoney();
}

void NovelDownloadViewModel::handOver(const QList<Article> &chapters)
{
    QList<Article> missing;
    for (const Article &article : chapters)
        if (article.isDownload == 0)
            missing.append(article);
    if (missing.isEmpty())
        return;
    tip(Tip::Slow, localText(QStringLiteral("已经添加到后台下载任务列表.")));
    m_task = QKDownloadNovelManager::sharedInstance().downloadNovelTask(m_book->_id);
    if (m_book->novel)
        m_task->setNovel(*m_book->novel);
    m_task->addDownloadTask(missing);
    startLoopCheck();
}

void NovelDownloadViewModel::startLoopCheck()
{
    m_poll.start(kPollInterval, true, [this] {
        reloadCategoryData();
        if (!m_task || m_task->finishAllTask())
            m_poll.stop();
    });
}
