#include "reader/engine/data/ContentsService.h"

#include "account/AccountService.h"
#include "account/settings/SettingService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/DBService.h"
#include "foundation/values/NSDateExtension.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Bookmark.h"
#include "reader/engine/data/Chapter.h"
#include "reader/engine/data/NovelService.h"
#include "reader/engine/data/NovelViews.h"
#include "reader/engine/data/PictureMarkup.h"
#include "reader/engine/data/PrefetchImageService.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/TraditionalChineseContent.h"
#include "shell/AppServiceCore.h"
#include "shell/LocaleService.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

using NSDictionaryExtension::longLongForKey;
using NSDictionaryExtension::stringForKey;
using platform::Dispatch::Priority;

const QString ContentsService::kFetchBookChaptersNotification = QStringLiteral(
    "ContentsServiceFetchBookChaptersNotification");
const QString ContentsService::kFetchArticleContentsNotification = QStringLiteral(
    "ContentsServiceFetchArticleContentsNotification");
const QString ContentsService::kNetworkErrorMessage = QStringLiteral("网络出错，请稍后再试");

namespace {

const QString kNovelId = QStringLiteral("novelId");
const QString kChapsId = QStringLiteral("chapsId");
const QString kVolumeId = QStringLiteral("volumeId");
// The preview codes of a locked VIP chapter, sent with HTTP 401 or 403.
const QList<qint64> kPreviewErrorCodes{643, 644};

DBService &db()
{
    return DBService::sharedDefaultInstance();
}

template <class T>
QString sql(const char *statement)
{
    return QString::fromLatin1(statement).arg(T::recordClass().name());
}

// The status object's message, else the fallback every listener shows.
QString failureMessage(const HttpClientResponse &response)
{
    const QString msg = stringForKey(ApiEnvelope::status(response), QStringLiteral("msg"));
    return msg.isEmpty() || msg == QLatin1String("<null>") ? ContentsService::kNetworkErrorMessage : msg;
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

bool networkIsDown()
{
    return AppServiceCore::networkStatus() == platform::Reachability::NotReachable;
}

} // namespace

ContentsService &ContentsService::sharedInstance()
{
    static ContentsService *service = new ContentsService();
    return *service;
}

ContentsService::ContentsService()
{
    // The novel data joins every session end from the first use of the reader's data.
    NovelService::sharedInstance();
}

ContentsService::~ContentsService() = default;

NovelDirsGetClient &ContentsService::novelDirsGetClient()
{
    QMutexLocker lock(&m_clientsMutex);
    if (!m_novelDirsGetClient) {
        m_novelDirsGetClient = std::make_unique<NovelDirsGetClient>();
        m_novelDirsGetClient->setDelegate(this);
    }
    return *m_novelDirsGetClient;
}

ChapsGetClient &ContentsService::chapsGetClient()
{
    QMutexLocker lock(&m_clientsMutex);
    if (!m_chapsGetClient) {
        m_chapsGetClient = std::make_unique<ChapsGetClient>();
        m_chapsGetClient->setDelegate(this);
    }
    return *m_chapsGetClient;
}

// ---- fetching ----

void ContentsService::fetchBookChapters(const Book &book)
{
    fetchBookChaptersWithNovelId(book._id);
}

void ContentsService::fetchBookChaptersWithNovelId(qint64 novelId)
{
    Log::info(QStringLiteral("==========>>>>  load dir %1").arg(novelId));
    platform::Dispatch::globalAsync(Priority::Background, [this, novelId] { doLoadNovelDir(novelId); });
}

void ContentsService::preloadBookChapters(qint64 novelId)
{
    platform::Dispatch::globalAsync(Priority::Low, [this, novelId] {
        if (articleCountWithBook(novelId) > 0)
            loadFirstTwoArticleContents(novelId);
        else
            doLoadNovelDir(novelId);
    });
}

void ContentsService::doLoadNovelDir(qint64 novelId)
{
    {
        std::lock_guard lock(m_loadDirTaskDict);
        if (m_loadDirTaskDict.dictionary().contains(novelId))
            return;
        m_loadDirTaskDict.setObject(0, novelId);
    }
    NovelDirsGetClient &client = novelDirsGetClient();
    const quint64 task = client.loadNovelDirs(novelId);
    {
        // The answer may have been handled already; its mark must not come back.
        std::lock_guard lock(m_loadDirTaskDict);
        if (m_loadDirTaskDict.dictionary().contains(novelId))
            m_loadDirTaskDict.setObject(task, novelId);
    }
    Log::info(QStringLiteral("------>>> load dir task count=%1").arg(m_loadDirTaskDict.count()));
}

int ContentsService::loadingDirectoryCount() const
{
    return int(m_loadDirTaskDict.count());
}

void ContentsService::fetchArticleContent(const Article &article)
{
    doGetContent(article);
}

void ContentsService::doGetContent(const Article &article)
{
    chapsGetClient().loadChaps({{kChapsId, qlonglong(article._id)},
                                {kNovelId, qlonglong(article.bookId)},
                                {kVolumeId, qlonglong(article.chapterId)},
                                {QStringLiteral("expand"), QStringLiteral("content,needFireMoney")}});
}

void ContentsService::loadFirstTwoArticleContents(qint64 bookId)
{
    platform::Dispatch::globalAsync(Priority::Background, [this, bookId] {
        const QList<Article> firstTwo =
            db().exeQueryForObjList<Article>(sql<Article>(" select * from %1 where bookId = ? order by csno,sno limit 0,2"),
                                             {qlonglong(bookId)})
                .value_or(QList<Article>());
        for (const Article &article : firstTwo) {
            if (!articleContentWithId(article._id))
                doGetContent(article);
        }
    });
}

void ContentsService::loadBothSidesArticleContentsOf(qint64 articleId)
{
    if (networkIsDown())
        return;
    const std::optional<Article> article = articleWithId(articleId);
    if (!article)
        return;
    loadBothSidesArticleContentsOf(*article, articlesWithBook(article->bookId));
}

void ContentsService::loadBothSidesArticleContentsOf(const Article &article, const QList<Article> &articles)
{
    if (networkIsDown() || articles.isEmpty())
        return;
    const qsizetype at = std::find_if(articles.begin(), articles.end(), [&](const Article &a) { return a._id == article._id; })
                         - articles.begin();
    if (at >= articles.size())
        return;
    std::optional<Article> next;
    std::optional<Article> previous;
    if (at + 1 < articles.size())
        next = articles.at(at + 1);
    if (at > 0)
        previous = articles.at(at - 1);
    platform::Dispatch::globalAsync(Priority::Background, [this, next, previous] {
        if (next)
            doLoadArticleContent(*next);
        if (previous)
            doLoadArticleContent(*previous);
    });
}

void ContentsService::doLoadArticleContent(const Article &article)
{
    const std::optional<ArticleContent> stored = articleContentWithId(article._id);
    if (stored && !isBlank(stored->content))
        return;
    if (article.isVip == 1 && (!AccountService::currentAccount() || article.needFireMoney != 0))
        return;
    fetchArticleContent(article);
}

void ContentsService::downloadImages(const QString &content, qint64 articleId)
{
    const qint64 status = AppServiceCore::networkStatus();
    if (status == platform::Reachability::NotReachable)
        return;
    if (status == platform::Reachability::ViaMobileData
        && SettingService::sharedInstance().integerForKey(QStringLiteral("download.image.only.via.wifi")) == 1)
        return;
    const QStringList urls = fetchImages(content);
    if (urls.isEmpty())
        return;
    const std::optional<Article> article = articleWithId(articleId);
    PrefetchImageService::addPrefetchURLs(urls, QString::number(article ? article->bookId : 0));
}

QStringList ContentsService::fetchImages(const QString &content)
{
    QStringList plain;
    QStringList sized;
    for (const PictureMarkup::Tag &tag : PictureMarkup::find(content)) {
        if (PictureMarkup::isWebAddress(tag.url))
            (tag.sized ? sized : plain).prepend(tag.url);
    }
    return plain + sized;
}

QString ContentsService::processContent(const QString &content)
{
    QString formatted;
    const QStringList lines = content.trimmed().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        formatted += QStringLiteral("\u3000\u3000");
        formatted += line.trimmed();
        formatted += QLatin1Char('\n');
    }
    return formatted;
}

// ---- answers ----

void ContentsService::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client == m_novelDirsGetClient.get())
        handleDirectory(response);
    else if (client == m_chapsGetClient.get())
        handleChapterText(response);
}

void ContentsService::handleDirectory(const HttpClientResponse &response)
{
    const qint64 requestedId = longLongForKey(response.parameters, kNovelId);
    m_loadDirTaskDict.removeObjectForKey(requestedId);

    if (!response.accepted(AnswerRule::AnsweredEnvelope)) {
        post(kFetchBookChaptersNotification, {{QStringLiteral("bookid"), qlonglong(requestedId)},
                                              {QStringLiteral("code"), -1},
                                              {QStringLiteral("msg"), failureMessage(response)}});
        return;
    }

    const NovelDirsGetClient::Directory directory = NovelDirsGetClient::directoryOf(response);
    const qint64 novelId = directory.novelId;
    QList<Chapter> volumes;
    QList<Article> entries;
    for (const NovelDirsGetClient::Volume &listed : directory.volumes) {
        Chapter volume;
        volume._id = listed.volumeId;
        volume.bookId = novelId;
        volume.sno = listed.sno;
        volume.title = listed.title;
        volumes << volume;
        for (const NovelDirsGetClient::Chapter &chapter : listed.chapters) {
            Article entry;
            entry._id = chapter.chapId;
            entry.bookId = novelId;
            entry.chapterId = volume._id;
            entry.csno = volume.sno;
            entry.sno = chapter.sno;
            entry.title = chapter.title;
            entry.isVip = chapter.isVip ? 1 : 0;
            entry.needFireMoney = chapter.needFireMoney;
            entry.charCount = chapter.charCount;
            entries << entry;
        }
    }

    // Stored rows of this novel by id.
    QHash<qint64, Chapter> storedVolumes;
    for (const Chapter &volume :
         db().exeQueryForObjList<Chapter>(sql<Chapter>(" select * from %1 where bookId = ? "), {qlonglong(novelId)})
             .value_or(QList<Chapter>()))
        storedVolumes.insert(volume._id, volume);
    QHash<qint64, Article> storedEntries;
    for (const Article &entry : articlesWithBook(novelId))
        storedEntries.insert(entry._id, entry);

    // An id the service gives twice is one row: the first one listed.
    QList<Chapter> newVolumes;
    QList<Chapter> changedVolumes;
    QSet<qint64> listedVolumes;
    for (const Chapter &volume : std::as_const(volumes)) {
        if (volume._id <= 0 || listedVolumes.contains(volume._id))
            continue;
        listedVolumes.insert(volume._id);
        const auto stored = storedVolumes.constFind(volume._id);
        if (stored == storedVolumes.cend())
            newVolumes << volume;
        else if (stored->title != volume.title || stored->sno != volume.sno)
            changedVolumes << volume;
    }
    QList<Article> newEntries;
    QList<Article> changedEntries;
    QSet<qint64> listedEntries;
    for (Article entry : std::as_const(entries)) {
        if (entry._id <= 0 || listedEntries.contains(entry._id))
            continue;
        listedEntries.insert(entry._id);
        const auto stored = storedEntries.constFind(entry._id);
        if (stored == storedEntries.cend()) {
            newEntries << entry;
        } else {
            entry.isDownload = stored->isDownload;
            changedEntries << entry;
        }
    }

    if (!newVolumes.isEmpty())
        db().batchCreate(newVolumes);
    if (!changedVolumes.isEmpty())
        db().batchUpdate(changedVolumes);
    if (!newEntries.isEmpty())
        db().batchCreate(newEntries);
    if (!changedEntries.isEmpty())
        db().batchUpdate(changedEntries);
    // What the answer no longer lists stays stored: a reading position, a bookmark or a
    // downloaded text in such a chapter still finds its chapter.

    if (!entries.isEmpty())
        loadFirstTwoArticleContents(novelId);
    post(kFetchBookChaptersNotification, {{QStringLiteral("bookid"), qlonglong(novelId)},
                                          {QStringLiteral("code"), 1},
                                          {QStringLiteral("msg"), QString(QLatin1String(""))}});
}

void ContentsService::handleChapterText(const HttpClientResponse &response)
{
    const ChapsGetClient::ChapterText chapter = ChapsGetClient::chapterTextOf(response);
    if (response.accepted(AnswerRule::AnsweredEnvelope)) {
        // An answer that does not name its chapter cannot be stored as one.
        if (chapter.chapId <= 0) {
            postChapterFailure(response);
            return;
        }
        storeChapterText(chapter, 0);
        return;
    }
    const bool previewStatus = response.statusCode == 401 || response.statusCode == 403;
    const qint64 errorCode = ApiEnvelope::errorCode(response);
    if (previewStatus && kPreviewErrorCodes.contains(errorCode) && chapter.chapId > 0) {
        storeChapterText(chapter, errorCode);
        return;
    }
    postChapterFailure(response);
}

void ContentsService::storeChapterText(const ChapsGetClient::ChapterText &chapter, qint64 previewErrorCode)
{
    const bool preview = previewErrorCode != 0;
    const qint64 chapId = chapter.chapId;
    const qint64 needFireMoney = chapter.needFireMoney;
    const bool isVip = chapter.isVip;

    if (!preview) {
        if (std::optional<Article> article = articleWithId(chapId)) {
            article->needFireMoney = needFireMoney;
            article->isDownload = 1;
            db().update(*article);
        }
    }

    std::optional<ArticleContent> stored = articleContentWithId(chapId);
    const bool isNew = !stored;
    ArticleContent content = stored.value_or(ArticleContent());
    content._id = chapId;
    content.bookId = chapter.novelId;
    content.chapterId = chapter.volumeId;
    const QString &delivered = chapter.content;
    if (preview) {
        content.content = delivered;
    } else {
        content.content = processContent(delivered);
        if (!isVip && isBlank(content.content))
            content.content = QStringLiteral("(空白章节，无内容)");
    }
    content.isVip = isVip ? 1 : 0;
    content.needFireMoney = needFireMoney;
    content.charCount = chapter.charCount;
    content.sno = chapter.sno;
    content.buy = preview ? 0 : 1;
    downloadImages(content.content, chapId);
    const bool written = isNew ? db().create(content) : db().update(content);
    if (!written)
        Log::info(QStringLiteral("---------eeeeeeeeeeeee:%1").arg(QStringLiteral("chapter %1 was not stored").arg(chapId)));
    // A full text gets its traditional-Chinese copy made in the background.
    if (written && !preview && LocaleService::sharedInstance().isTC())
        TraditionalChineseContent::addConvertTCTask(content);

    QVariantMap userInfo{{QStringLiteral("bookid"), qlonglong(content.bookId)},
                         {QStringLiteral("chapterid"), qlonglong(content.chapterId)},
                         {QStringLiteral("artid"), qlonglong(chapId)},
                         {QStringLiteral("code"), 1},
                         {QStringLiteral("msg"), QString(QLatin1String(""))}};
    if (preview)
        userInfo.insert(QStringLiteral("errorCode"), qlonglong(previewErrorCode));
    post(kFetchArticleContentsNotification, userInfo);
}

void ContentsService::postChapterFailure(const HttpClientResponse &response)
{
    post(kFetchArticleContentsNotification,
         {{QStringLiteral("bookid"), qlonglong(longLongForKey(response.parameters, kNovelId))},
          {QStringLiteral("chapterid"), qlonglong(longLongForKey(response.parameters, kVolumeId))},
          {QStringLiteral("artid"), qlonglong(longLongForKey(response.parameters, kChapsId))},
          {QStringLiteral("code"), -1},
          {QStringLiteral("msg"), failureMessage(response)}});
}

void ContentsService::post(const QString &name, const QVariantMap &userInfo)
{
    // Listeners run after the handler has finished, on the main thread.
    platform::NotificationCenter::defaultCenter().postOnMain(name, this, userInfo);
}

// ---- queries ----

QList<Chapter> ContentsService::chaptersWithBook(const Book &book)
{
    return db()
        .exeQueryForObjList<Chapter>(sql<Chapter>(" select * from %1 where bookId = ? order by sno "), {qlonglong(book._id)})
        .value_or(QList<Chapter>());
}

QList<Article> ContentsService::articlesWithBook(qint64 bookId)
{
    return db()
        .exeQueryForObjList<Article>(sql<Article>(" select * from %1 where bookId = ? order by csno,sno "),
                                     {qlonglong(bookId)})
        .value_or(QList<Article>());
}

qint64 ContentsService::articleCountWithBook(qint64 bookId)
{
    return db().exeQueryForInt(sql<Article>(" select count(*) from %1 where bookId = ? "), {qlonglong(bookId)});
}

std::optional<Article> ContentsService::firstArticlesWithBook(const Book &book)
{
    return firstArticlesWithBookId(book._id);
}

std::optional<Article> ContentsService::firstArticlesWithBookId(qint64 bookId)
{
    return db().exeQueryForObj<Article>(sql<Article>(" select * from %1 where bookId = ? order by csno,sno limit 0,1 "),
                                        {qlonglong(bookId)});
}

QList<Article> ContentsService::articlesWithChapter(const Chapter &chapter)
{
    return db()
        .exeQueryForObjList<Article>(sql<Article>(" select * from %1 where bookId = ? and chapterId = ? order by csno,sno"),
                                     {qlonglong(chapter.bookId), qlonglong(chapter._id)})
        .value_or(QList<Article>());
}

std::optional<Article> ContentsService::articleWithId(qint64 articleId)
{
    return db().exeQueryForObj<Article>(sql<Article>(" select * from %1 where _id = ? limit 0,1"), {qlonglong(articleId)});
}

std::optional<ArticleContent> ContentsService::articleContentWithId(qint64 articleId)
{
    return db().exeQueryForObj<ArticleContent>(sql<ArticleContent>(" select * from %1 where _id = ? limit 0,1"),
                                               {qlonglong(articleId)});
}

bool ContentsService::isFirstVip(qint64 articleId, qint64 bookId)
{
    const std::optional<Article> first = db().exeQueryForObj<Article>(
        sql<Article>(" select * from %1 where bookId = ? and isVip = 1 order by csno asc, sno asc limit 0,1"),
        {qlonglong(bookId)});
    return first && first->_id == articleId;
}

qint64 ContentsService::totalPriceForNovel(qint64 bookId)
{
    return db().exeQueryForInt(sql<Article>(" select sum(needFireMoney) from %1 where bookId = ?"), {qlonglong(bookId)});
}

// ---- positions and bookmarks ----

std::optional<ReadingRecord> ContentsService::readingRecordWithBookId(qint64 bookId)
{
    if (bookId < 0)
        return db().exeQueryForObj<ReadingRecord>(sql<ReadingRecord>(" select * from %1 where bookId = ? limit 0,1"),
                                                  {qlonglong(bookId)});
    return db().exeQueryForObj<ReadingRecord>(
        sql<ReadingRecord>(" select * from %1 where bookId = ? and accountId = ? limit 0,1"),
        {qlonglong(bookId), qlonglong(AccountService::currentAccountId())});
}

void ContentsService::saveReadingRecord(const NovelViews *views)
{
    if (!views)
        return;
    const qint64 reportedTime = NSDateExtension::currMillis(views->lastViewTime);
    if (std::optional<ReadingRecord> record = readingRecordWithBookId(views->novelId)) {
        // An equal or newer local position wins.
        if (record->updateTime >= reportedTime)
            return;
        if (record->articleId != views->chapterId)
            record->pos = 0;
        record->bookId = views->novelId;
        record->articleId = views->chapterId;
        record->updateTime = reportedTime;
        db().update(*record);
        return;
    }
    ReadingRecord record;
    record.accountId = AccountService::currentAccountId();
    record.bookId = views->novelId;
    record.articleId = views->chapterId;
    record.updateTime = reportedTime;
    db().create(record);
}

QList<Bookmark> ContentsService::bookmarksWithBook(const Book &book)
{
    return db()
        .exeQueryForObjList<Bookmark>(
            sql<Bookmark>(" select * from %1 where bookId = ? order by chapterId,articleId,percent "), {qlonglong(book._id)})
        .value_or(QList<Bookmark>());
}
