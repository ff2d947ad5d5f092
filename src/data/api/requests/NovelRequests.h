#pragma once
// Requests of novels: lists, one novel, its directory and chapter texts, categories,
// rankings, search, authors and fans. Every entry answers the request identifier of
// loadDataWith() (0 when nothing was sent). Lists page from 0 with `page` and `size`.

#include "data/api/requests/CatalogueHttpClient.h"

#include <QList>
#include <QString>

// GET /novels with the caller's selectors; kept 7200 s unless set.
class NovelsGetClient : public CatalogueHttpClient {
public:
    NovelsGetClient();
};

// GET /novels/{novelId}, always from the network.
class NovelGetClient : public CatalogueHttpClient {
public:
    NovelGetClient();
    quint64 loadNovel(const QVariantMap &parameters);
};

// GET /novels/{novelId} with the detail page's expansions; kept 43200 s unless set.
class NovelsDetailsGetClient : public CatalogueHttpClient {
public:
    NovelsDetailsGetClient();
    quint64 loadNovels(qint64 novelId, bool forceOnRemote);
};

// GET /novels/{novelId}/dirs, always from the network, kept 1200 s. The reader's
// directory and the author's unfiltered one ("nofilter") are kept apart: the reader
// must never be shown chapters the service filters out for readers. Only the author is
// given the unfiltered one, so it is kept in the account store, which the session end
// empties, never in the device-wide one.
class NovelDirsGetClient : public CatalogueHttpClient {
public:
    // A directory answer read into records once: the novel's id, then its volumes in the
    // answer's order, each with its chapters in the answer's order. Every value is read
    // by NSDictionaryExtension's getters (a number sent as text reads as the number, a
    // number sent for a text as its text); a volume or chapter that is no object reads
    // as an empty one, and an answer without a directory as no volumes.
    struct Chapter {
        qint64 chapId = 0;
        float sno = 0;
        QString title;
        bool isVip = false;
        qint64 needFireMoney = 0;
        qint64 charCount = 0;
    };
    struct Volume {
        qint64 volumeId = 0;
        float sno = 0;
        QString title;
        QList<Chapter> chapters;
    };
    struct Directory {
        qint64 novelId = 0;
        QList<Volume> volumes;
    };
    static Directory directoryOf(const HttpClientResponse &response);

    NovelDirsGetClient();
    quint64 loadNovelDirs(qint64 novelId);
    quint64 loadFullNovelDirs(qint64 novelId);
    std::optional<QString> cacheKey(const QVariantMap &parameters) const override;
    Catalogue::Store store(const QVariantMap &parameters) const override;
};

// GET /Chaps/{chapsId}: a chapter's text and price, always from the network.
class ChapsGetClient : public CatalogueHttpClient {
public:
    // The chapter in the answer's "data", read by NSDictionaryExtension's getters (the
    // text as it came). A full text keeps its text and price under "expand"; a locked
    // chapter's preview, sent with a refusal, keeps them beside the other fields. An
    // answer without a chapter reads as chapter 0.
    struct ChapterText {
        qint64 chapId = 0;
        qint64 novelId = 0;
        qint64 volumeId = 0;
        bool isVip = false;
        qint64 needFireMoney = 0;
        QString content;
        qint64 charCount = 0;
        qint64 sno = 0;
    };
    static ChapterText chapterTextOf(const HttpClientResponse &response);

    ChapsGetClient();
    quint64 loadChaps(const QVariantMap &parameters);
};

// GET /noveltypes, kept 604800 s.
class NovelTypesGetClient : public CatalogueHttpClient {
public:
    NovelTypesGetClient();
    quint64 loadNovelTypesForceOnRemote(bool forceOnRemote);
};

// GET /ranks/{timeRange}/novels; a time range other than "week", "month" or "all"
// asks for the week. Kept 86400 s unless set.
class RanksGetClient : public CatalogueHttpClient {
public:
    RanksGetClient();
    QString constructingURL(const QVariantMap &parameters) const override;
};

// The search members: `q` must hold more than white space; never cached.
class SearchGetClient : public CatalogueHttpClient {
public:
    quint64 loadData(const QVariantMap &parameters);

protected:
    using CatalogueHttpClient::CatalogueHttpClient;
};

class SearchReffersGetClient : public SearchGetClient {
public:
    SearchReffersGetClient();
};

class SearchAllReffersGetClient : public SearchGetClient {
public:
    SearchAllReffersGetClient();
};

class SearchResultGetClient : public SearchGetClient {
public:
    SearchResultGetClient();
};

class SearchAllResultGetClient : public SearchGetClient {
public:
    SearchAllResultGetClient();
};

// GET /specialpush, kept 3600 s unless set.
class SpecialPushTitleGetClient : public CatalogueHttpClient {
public:
    SpecialPushTitleGetClient();
    quint64 loadTitleForceOnRemote(bool forceOnRemote);
};

// GET /authors with {authorId}; kept 172800 s unless set.
class AuthorsGetClient : public CatalogueHttpClient {
public:
    // The author in the answer's "data", read by NSDictionaryExtension's getters; empty
    // texts when the answer holds no author.
    struct Author {
        QString avatar;
        QString introduce;
    };
    static Author authorOf(const HttpClientResponse &response);

    AuthorsGetClient();
    quint64 load(qint64 authorId, bool onRemote);
    bool httpClientIsCorrectWithCallbackData(BaseHttpClient *client, const QVariantMap &data) override;
};

// GET /authors/{authorName or authorId}/novels; a name, when given, wins and goes in as
// one encoded segment. Kept 172800 s unless set.
class AuthorNovelGetClient : public CatalogueHttpClient {
public:
    AuthorNovelGetClient();
    quint64 loadAuthorNovels(qint64 authorId, bool onRemote);
    quint64 loadAuthorNovelsWithName(const QString &authorName, bool onRemote);
    QString constructingURL(const QVariantMap &parameters) const override;
};

// GET /novels/{novelId}/fans, paged; kept 7200 s unless set.
class NovelFansGetClient : public CatalogueHttpClient {
public:
    NovelFansGetClient();
    quint64 loadFans(qint64 novelId, qint64 page, qint64 pageCount, bool onRemote);
};
