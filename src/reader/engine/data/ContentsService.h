#pragma once
// The content service: brings a novel's directory ("/novels/{id}/dirs") and its chapter
// texts ("/Chaps/{id}") into the object database as Chapter, Article and ArticleContent
// rows, preloads the first chapters of a book and the neighbours of the chapter being
// read, starts the download of the pictures a text names, and answers the reader's
// queries on the stored rows and reading positions.
//
// Results arrive by notification, posted on the main thread with this service as the
// sender after the answer's rows are written. The user info carries integer numbers:
//   "ContentsServiceFetchBookChaptersNotification"  "bookid", "code", "msg"
//   "ContentsServiceFetchArticleContentsNotification"  "bookid", "chapterid" (the volume),
//       "artid" (the chapter), "code", "msg", and "errorCode" (643 or 644) when only the
//       preview of a locked VIP chapter was stored.
// "code" is 1 on success, -1 on failure, with the service's message or
// "网络出错，请稍后再试". Every request ends in exactly one notification, so a listener
// waiting for a chapter never waits for ever.
//
// A directory answer brings the stored directory up to the service's: volumes and
// entries are inserted or updated (an entry keeps its `isDownload`); the volumes and
// entries the service no longer lists stay stored, so a reading position, a bookmark or a
// downloaded text in one still finds its chapter.
//
// Fetches may be called from any thread; answers are handled on the main thread.

#include "data/api/HttpClientProtocol.h"
#include "data/api/requests/NovelRequests.h"
#include "foundation/values/QMSafeMutableDictionary.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class Article;
class ArticleContent;
class Book;
class Bookmark;
class Chapter;
class NovelViews;
class ReadingRecord;

class ContentsService : public HttpClientDelegate {
public:
    static const QString kFetchBookChaptersNotification;
    static const QString kFetchArticleContentsNotification;
    // Posted with {"bookid"} whatever the outcome of splitting a local text book.
    static const QString kFetchLocalBookArticlesNotification;
    // The message of a failure whose answer brings none.
    static const QString kNetworkErrorMessage;

    static ContentsService &sharedInstance();
    ~ContentsService() override;

    // Fetching: each answers nothing; the result arrives by notification.
    void fetchBookChapters(const Book &book);
    // On the background queue.
    void fetchBookChaptersWithNovelId(qint64 novelId);
    // On the low-priority queue: the first two texts when entries are stored, else the
    // directory.
    void preloadBookChapters(qint64 novelId);
    // One directory request per novel at a time.
    void doLoadNovelDir(qint64 novelId);
    void fetchArticleContent(const Article &article);
    void doGetContent(const Article &article);
    // On the background queue: the first two entries in reading order that have no text
    // row at all.
    void loadFirstTwoArticleContents(qint64 bookId);
    void loadBothSidesArticleContentsOf(qint64 articleId);
    // The next, then the previous entry of `article` in `articles` (the book's entries in
    // reading order), on the background queue.
    void loadBothSidesArticleContentsOf(const Article &article, const QList<Article> &articles);
    // Fetches the text unless a non-blank one is stored, or the entry is a VIP chapter
    // that is locked (nobody signed in, or a price still due).
    void doLoadArticleContent(const Article &article);
    // Starts the download of the text's pictures into the folder of the article's book,
    // unless there is no network, or only mobile data while pictures come over Wi-Fi only.
    void downloadImages(const QString &content, qint64 articleId);
    // Splits a local text book in the background: its file decoded, one volume and one
    // entry per heading line replacing the stored ones in one transaction (nothing
    // changes when the file is missing, cannot be decoded or is not text). A book that is
    // not local is ignored.
    void fetchLocalBookArticles(const Book &book);

    // The picture addresses of a chapter text: "[img]address[/img]" tags, then
    // "[img=w,h]address[/img]" tags, each kind from the last match to the first.
    static QStringList fetchImages(const QString &content);
    // Each line trimmed, indented with two ideographic spaces and ended with a line feed.
    static QString processContent(const QString &content);

    // Queries on the stored rows.
    QList<Chapter> chaptersWithBook(const Book &book);
    QList<Article> articlesWithBook(qint64 bookId);
    qint64 articleCountWithBook(qint64 bookId);
    std::optional<Article> firstArticlesWithBook(const Book &book);
    std::optional<Article> firstArticlesWithBookId(qint64 bookId);
    QList<Article> articlesWithChapter(const Chapter &chapter);
    std::optional<Article> articleWithId(qint64 articleId);
    std::optional<ArticleContent> articleContentWithId(qint64 articleId);
    // Whether the book's first VIP entry in reading order is `articleId`.
    bool isFirstVip(qint64 articleId, qint64 bookId);
    qint64 totalPriceForNovel(qint64 bookId);

    // Reading positions and bookmarks.
    // An online book's record of the signed-in account (0 when signed out); a local text
    // book's record whoever is signed in.
    std::optional<ReadingRecord> readingRecordWithBookId(qint64 bookId);
    // Merges a position the service reports: a strictly newer one moves the stored record
    // (to offset 0 when the chapter changes); without a record one is made.
    void saveReadingRecord(const NovelViews *views);
    QList<Bookmark> bookmarksWithBook(const Book &book);

    // Novel ids with a directory request in flight (tests and logs).
    int loadingDirectoryCount() const;

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    ContentsService();
    NovelDirsGetClient &novelDirsGetClient();
    ChapsGetClient &chapsGetClient();
    void handleDirectory(const HttpClientResponse &response);
    void handleChapterText(const HttpClientResponse &response);
    // `previewErrorCode` is 0 for a full text, else the code of a locked chapter's preview.
    void storeChapterText(const ChapsGetClient::ChapterText &chapter, qint64 previewErrorCode);
    void postChapterFailure(const HttpClientResponse &response);
    void post(const QString &name, const QVariantMap &userInfo);
    void splitLocalBook(const Book &book);

    QMutex m_clientsMutex;
    std::unique_ptr<NovelDirsGetClient> m_novelDirsGetClient;
    std::unique_ptr<ChapsGetClient> m_chapsGetClient;
    // Novel id → task identifier of its directory request in flight.
    QMSafeMutableDictionary<qint64, quint64> m_loadDirTaskDict{16};
};
