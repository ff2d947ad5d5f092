/*
 * Turns a book, its chapter directory and the reading position into single pages. Setting changes,
 * directory and text notifications and the local loader update state here and may end in
 * reloadContent(), which carries no page; currentPageViewModelForSize() builds one on request.
 * m_contentType chooses between a message page and the provider's pages, m_failedArticles turns
 * loading pages into retryable messages, and m_missingArticleId with m_loadDir tracks a position
 * whose chapter the directory lacks. pageToPos() writes the position back to the record from which
 * the next page is built.
 */
#include "reader/engine/ContentViewModel.h"

#include "account/AccountService.h"
#include "foundation/values/NSDateExtension.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ReaderShelf.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "reader/engine/pages/ContentProvider.h"
#include "reader/engine/pages/LocalContentProvider.h"
#include "shell/LocaleService.h"

#include <QFileInfo>

namespace {

const QString kLocalFileMissing = QStringLiteral("本地文件不存在");
const QString kLoadingDirectory = QStringLiteral("加载目录...");
const QString kNoContentYet = QStringLiteral("新书还没有可供阅读内容");
const QString kLoadingText = QStringLiteral("加载正文...");
const QString kDirectoryError = QStringLiteral("读取目录出错");
const QString kTextError = QStringLiteral("加载正文出错");

} // namespace

ContentViewModel::ContentViewModel(const Book &book, std::shared_ptr<ContentProvider> provider)
    : ContentViewModel(book, std::move(provider), Configurationer::sharedInstance(), ReaderShelf::installed())
{
}

ContentViewModel::ContentViewModel(const Book &book, std::shared_ptr<ContentProvider> provider,
                                   Configurationer &configurationer, ReaderShelf &shelf)
    : m_configurationer(configurationer), m_shelf(shelf), m_model(book)
{
    Q_ASSERT(provider);
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // Registered before any loading starts, since the answers to the requests made below arrive as
    // these notifications.
    center.addObserver(this, ContentsService::kFetchBookChaptersNotification,
                       [this](const platform::Notification &n) { loadChapterNotification(n); });
    center.addObserver(this, ContentsService::kFetchArticleContentsNotification,
                       [this](const platform::Notification &n) { loadArticleNotification(n); });

    m_readerColor = m_configurationer.readerColor().value();
    // Each of the three subscriptions fires once right here with the current value, before the
    // record and the provider are set. That works because reloadContent() touches neither of them.
    m_bindings << m_configurationer.readerColor().signal().subscribe([this](const ReaderColor &color) {
        m_readerColor = color;
        reloadContent();
    });
    m_bindings << m_configurationer.fontSize().signal().subscribe([this](double) { reloadContent(); });
    m_bindings << m_configurationer.isTC().signal().subscribe([this](bool) { reloadContent(); });

    m_readingRecord = ReadingRecordService::sharedInstance().loadReadingRecord(m_model);
    m_contentProvider = std::move(provider);
    if (m_model.isLocal()) {
        // The local text is decoded off the main thread; its loading pages have no
        // chapter text for the page layer's poll to find, so its arrival rebuilds here.
        if (auto *localSource = dynamic_cast<LocalContentProvider *>(m_contentProvider.get()))
            localSource->setLoadedHandler([this] { reloadContent(); });
        checkLocalBook();
    } else {
        loadChaptersOnline(false);
    }
}

ContentViewModel::~ContentViewModel()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The settings object can outlive this model, and its subscriptions capture this.
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
    // The provider is shared and may live on after this model, so the handler that captures this
    // is replaced by an empty one.
    if (auto *localSource = dynamic_cast<LocalContentProvider *>(m_contentProvider.get()))
        localSource->setLoadedHandler({});
}

void ContentViewModel::setMessage(qint64 contentType, const QString &message)
{
    // Type and text are set together because messagePage() shows m_msg whatever the type is, also
    // when the provider has no page to give.
    m_contentType = contentType;
    m_msg = message.isEmpty() ? QString() : localText(message);
}

void ContentViewModel::reloadContent()
{
    m_reloadSignal.sendNext({});
}

void ContentViewModel::checkLocalBook()
{
    // This checks just that the file exists. A file still being decoded counts as text, and the
    // loaded handler rebuilds the page later.
    if (!m_model.path.isEmpty() && QFileInfo::exists(m_model.path))
        setMessage(kText, QString());
    else
        setMessage(kMessageOnly, kLocalFileMissing);
    reloadContent();
}

// `fetched` says that a directory answer has just arrived. An empty directory is then reported as
// a book without content; requesting it again here would loop for as long as the service answers
// with an empty list.
void ContentViewModel::loadChaptersOnline(bool fetched)
{
    ContentsService &contents = ContentsService::sharedInstance();
    if (!contents.articlesWithBook(m_model._id).isEmpty()) {
        setMessage(kText, kLoadingText);
        reloadContent();
        // Reading starts from the stored directory while a refresh may run behind it. After a
        // fetch m_loadDir is already true, so this call returns at once and one answer does not
        // trigger the next request.
        checkNewUpdate();
        return;
    }
    if (!fetched) {
        contents.fetchBookChapters(m_model);
        setMessage(kMessageOnly, kLoadingDirectory);
        Log::info(QStringLiteral("======reloadContent       ") + kLoadingDirectory);
    } else {
        setMessage(kMessageOnly, kNoContentYet);
        Log::info(QStringLiteral("======reloadContent       ") + kNoContentYet);
    }
    reloadContent();
}

void ContentViewModel::checkNewUpdate()
{
    if (m_loadDir || !m_model.lastUpdateTime.isValid())
        return;
    const std::optional<QDateTime> lastView = m_shelf.lastViewTime(m_model.novelId);
    if (!lastView || !lastView->isValid())
        return;
    // Compared in whole seconds: with an update at 1000, a last view at 1001 skips the request,
    // while one at 1000 or earlier asks for the directory.
    if (lastView->toSecsSinceEpoch() > m_model.lastUpdateTime.toSecsSinceEpoch())
        return;
    ContentsService::sharedInstance().fetchBookChapters(m_model);
}

bool ContentViewModel::isForThisBook(const platform::Notification &notification) const
{
    // A notification without "bookid" reads as 0. Local books take no part, since their text does
    // not come from the service.
    return !m_model.isLocal() && notification.userInfo.value(QStringLiteral("bookid")).toLongLong() == m_model._id;
}

void ContentViewModel::loadChapterNotification(const platform::Notification &notification)
{
    if (!isForThisBook(notification))
        return;
    // Set for failures too: it means that a request was answered, which keeps checkNewUpdate()
    // from asking again and lets positionWithoutEntry() stop waiting.
    m_loadDir = true;
    if (notification.userInfo.value(QStringLiteral("code")).toLongLong() != 1) {
        if (ContentsService::sharedInstance().articleCountWithBook(m_model._id) != 0) {
            // The stored directory stays in use; a position waiting for it moves on.
            if (m_missingArticleId != 0)
                reloadContent();
            return;
        }
        const QString message = notification.userInfo.value(QStringLiteral("msg")).toString();
        setMessage(kMessageOnly, message.isEmpty() ? kDirectoryError : message);
        reloadContent();
        return;
    }
    loadChaptersOnline(true);
}

void ContentViewModel::loadArticleNotification(const platform::Notification &notification)
{
    if (!isForThisBook(notification))
        return;
    const QVariantMap &info = notification.userInfo;
    const qint64 articleId = info.value(QStringLiteral("artid")).toLongLong();
    if (info.value(QStringLiteral("code")).toLongLong() != 1) {
        QString message = info.value(QStringLiteral("msg")).toString();
        if (message.isEmpty())
            message = localText(kTextError);
        Log::info(QStringLiteral("------------    msg = %1    errorCode = %2")
                      .arg(message)
                      .arg(info.value(QStringLiteral("errorCode")).toLongLong()));
        // A rebuilt loading page asks for the text again; only a new failure rebuilds,
        // so a service that keeps failing is not asked in a loop.
        const bool known = m_failedArticles.contains(articleId);
        // The newest message replaces the old one even when no rebuild follows, so the next page
        // built for this chapter shows it.
        m_failedArticles.insert(articleId, message);
        if (!known)
            reloadContent();
        return;
    }
    // The failure is dropped before the rebuild; otherwise withFailure() could put the old message
    // over a page that is still loading.
    const bool hadFailed = m_failedArticles.remove(articleId) > 0;
    // A record with chapter 0 has no position yet, so it is read again now that more of the book
    // is stored.
    if (m_readingRecord && m_readingRecord->articleId == 0)
        m_readingRecord = ReadingRecordService::sharedInstance().loadReadingRecord(m_model);
    // Text for another chapter leaves the current page alone unless that chapter had been marked
    // as failed.
    if (hadFailed || (m_readingRecord && articleId == m_readingRecord->articleId))
        reloadContent();
}

void ContentViewModel::retryArticle(qint64 articleId)
{
    // Forgetting the failure lets the loading page show again, and makes a repeated failure count
    // as new, so that it rebuilds the page once more. An id without a recorded failure does
    // nothing.
    if (m_failedArticles.remove(articleId) == 0)
        return;
    reloadContent();
}

std::unique_ptr<SinglePagerVieModel> ContentViewModel::messagePage() const
{
    auto page = std::make_unique<SinglePagerVieModel>();
    page->content = ContentProvider::tipsContent(m_msg);
    page->title = m_model.novelName;
    page->novelId = m_model._id;
    page->percent = QStringLiteral("0%-100%");
    // Uses the size from the latest currentPageViewModelForSize() call, which stores it before
    // asking for this page.
    page->layoutSize = m_layoutSize;
    return page;
}

// True means that the page must wait for the directory. Take a record at chapter 57 when the
// directory lacks it: the first call requests the directory and answers true, and calls before the
// answer stay true without a second request. Once the answer is in and 57 is still absent, the
// record moves to the first chapter at position 0 and the result is false.
bool ContentViewModel::positionWithoutEntry()
{
    if (m_model.isLocal() || !m_readingRecord)
        return false;
    ContentsService &contents = ContentsService::sharedInstance();
    if (m_readingRecord->articleId == 0)
        m_readingRecord = ReadingRecordService::sharedInstance().loadReadingRecord(m_model);
    const qint64 articleId = m_readingRecord->articleId;
    if (articleId == 0 || contents.articleWithId(articleId)) {
        m_missingArticleId = 0;
        return false;
    }
    if (m_missingArticleId != articleId) {
        // A position in a chapter the stored directory no longer lists: the directory
        // may have changed on the service since it was stored.
        m_missingArticleId = articleId;
        // Cleared so that an answer received earlier is not mistaken for the answer to this
        // request.
        m_loadDir = false;
        contents.fetchBookChapters(m_model);
        Log::info(QStringLiteral("chapter %1 of book %2 has no entry: directory requested").arg(articleId).arg(m_model._id));
        return true;
    }
    if (!m_loadDir)
        return true;
    // The fresh directory does not list it either: the book opens at its first chapter.
    m_missingArticleId = 0;
    const std::optional<Article> first = contents.firstArticlesWithBook(m_model);
    if (!first)
        return true;
    m_readingRecord->articleId = first->_id;
    m_readingRecord->chapterId = first->chapterId;
    m_readingRecord->pos = 0;
    // The fields above were changed directly in the record, so the service has to be told.
    ReadingRecordService::sharedInstance().recordDidChange();
    return false;
}

std::unique_ptr<SinglePagerVieModel> ContentViewModel::withFailure(std::unique_ptr<SinglePagerVieModel> page) const
{
    // Failures replace just the loading pages: a page that has its text stays readable although a
    // later request failed, and one with needFireMoney above zero keeps its own content.
    if (!page || !page->isLoading || page->needFireMoney > 0)
        return page;
    const auto failed = m_failedArticles.constFind(page->articleId);
    if (failed == m_failedArticles.constEnd())
        return page;
    page->content = ContentProvider::tipsContent(*failed);
    // No longer loading but retryable: retryArticle() with this chapter's id is the way back to a
    // loading page.
    page->isLoading = false;
    page->canRetry = true;
    return page;
}

std::unique_ptr<SinglePagerVieModel> ContentViewModel::currentPageViewModelForSize(QSizeF size)
{
    m_layoutSize = size;
    if (m_contentType == kMessageOnly)
        return messagePage();
    // Runs before the record is read below, because it may reload the record or move it to another
    // chapter.
    if (positionWithoutEntry()) {
        std::unique_ptr<SinglePagerVieModel> page = messagePage();
        page->content = ContentProvider::tipsContent(kLoadingDirectory);
        return page;
    }
    // Without a record the provider is asked for chapter 0 at position 0.
    std::unique_ptr<SinglePagerVieModel> page = m_contentProvider->currentSinglePagerVieModelOf(
        m_readingRecord ? m_readingRecord->articleId : 0, m_readingRecord ? m_readingRecord->pos : 0, size);
    if (!page)
        return messagePage();
    return withFailure(std::move(page));
}

std::unique_ptr<SinglePagerVieModel> ContentViewModel::nextPageViewModelOf(const SinglePagerVieModel &page)
{
    // A null neighbour passes through withFailure() unchanged, so callers must be ready for null.
    return withFailure(m_contentProvider->nextSinglePagerVieModelOf(page));
}

std::unique_ptr<SinglePagerVieModel> ContentViewModel::preventPageViewModelOf(const SinglePagerVieModel &page)
{
    return withFailure(m_contentProvider->preventSinglePagerVieModelOf(page));
}

void ContentViewModel::pageToPos(qint64 pos, qint64 articleId)
{
    if (!m_readingRecord)
        return;
    // Chapter 0 is no position in an online book, whereas a local book may report it.
    if (!m_model.isLocal() && articleId == 0)
        return;
    if (AccountService::currentAccount()) {
        // The shelf keeps a local book's position too, under its negative id. That id is
        // no novel of the service, which hears of online chapters only.
        m_shelf.saveNovelView(m_model._id, articleId, QDateTime::currentDateTime());
        // Reports a chapter when it differs from the last one reported, not on each page turn:
        // pages in chapters 5, 5, 6, 5 send 5, 6, 5.
        if (!m_model.isLocal() && articleId >= 1 && articleId != m_sendBackArticleId) {
            m_shelf.sendbackNovelView(m_model._id, articleId);
            m_sendBackArticleId = articleId;
        }
    }
    // Done with or without an account. The record in memory has to follow the page shown, since
    // the next rebuild, for example after a font change, starts from it.
    m_readingRecord->articleId = articleId;
    m_readingRecord->pos = pos;
    m_readingRecord->updateTime = NSDateExtension::currMillis();
    ReadingRecordService::sharedInstance().savePos(pos, articleId, 0, m_model);
}
