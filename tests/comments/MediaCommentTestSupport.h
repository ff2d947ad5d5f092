#pragma once
// A scripted comment service for the cache-first comment models: comic 77's list of
// `total` comments (ids 1..total, two sticky ones) with its total, and comment 5's
// `replies` replies (ids 1001..), answered page by page. A page can be made to fail, to
// come back without a list, or the lists to be answered by the tablet's novel routes.

#include "CommentTestSupport.h"

#include "TestHttpServer.h"
#include "data/api/ApiContext.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

#include <QMutex>
#include <QRegularExpression>
#include <QThread>

namespace mediatest {

struct Script {
    QMutex lock;
    int total = 0;
    int stick = 2;
    int replies = 0;
    int failPage = -1;      // this page of any list answers 500
    bool malformed = false; // lists answer without a list
};

inline QVariantList numbered(qint64 first, int from, int to)
{
    QVariantList entries;
    for (int i = from; i < to; ++i)
        entries.append(QVariantMap{{"commentId", first + i},
                                   {"content", QStringLiteral("评论%1").arg(first + i)},
                                   {"displayName", "读者"},
                                   {"replyNum", 0}});
    return entries;
}

class ScriptedComments {
public:
    ScriptedComments() : script(std::make_shared<Script>())
    {
        std::shared_ptr<Script> s = script;
        server.setHandler([s](const testsupport::RecordedRequest &r) {
            QMutexLocker locker(&s->lock);
            const QUrlQuery query = r.query();
            const int page = query.queryItemValue("page").toInt();
            const int size = query.hasQueryItem("size") ? query.queryItemValue("size").toInt() : 20;
            const QString path = QString::fromLatin1(r.path).toLower();
            const bool stick = query.queryItemValue("type") == "stick";
            const bool isReplies = path.endsWith("/replys");
            static const QRegularExpression single(QStringLiteral("^/(cmts|lcmts|comiccmts|albumcmts)/(\\d+)$"));
            const QRegularExpressionMatch one = single.match(path);
            if (one.hasMatch() && r.method == "GET")
                return testsupport::ScriptedResponse::envelope(200, QVariantMap{{"commentId", one.captured(2).toLongLong()},
                                                                                {"content", "那条评论"},
                                                                                {"replyNum", s->replies},
                                                                                {"favCount", 3}});
            if (r.method == "POST")
                return testsupport::ScriptedResponse::envelope(201, QVariantMap{{"cmtId", 4242}, {"replyId", 4343}});
            if (s->failPage == page && !stick && r.method == "GET")
                return testsupport::ScriptedResponse::envelope(500, {}, 500, "出错了", 500);
            const int all = isReplies ? s->replies : stick ? s->stick : s->total;
            const qint64 first = isReplies ? 1000 : stick ? 900 : 0;
            QVariant data = numbered(first + 1, std::min(all, page * size), std::min(all, (page + 1) * size));
            if (s->malformed && r.method == "GET")
                data = QVariantMap{{"oops", 1}};
            return testsupport::ScriptedResponse::envelope(200, r.method == "HEAD" ? QVariant() : data)
                .withHeader("X-Total-Count", QByteArray::number(all));
        });
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        platform::Reachability::shared().setStatus(2);
    }

    void set(int total, int replies = 0)
    {
        QMutexLocker locker(&script->lock);
        script->total = total;
        script->replies = replies;
    }
    template <class F>
    void edit(F change)
    {
        QMutexLocker locker(&script->lock);
        change(*script);
    }

    // "GET /comics/77/comiccmts?page=0&size=20&type=normal" lines since the last call.
    QStringList take()
    {
        const QStringList lines = server.requestLines();
        server.clearRequests();
        return lines;
    }

    std::shared_ptr<Script> script;
    testsupport::TestHttpServer server;
};

// The common cache's clock, moved by hand while a test runs.
struct CacheClock {
    QDateTime now = QDateTime::currentDateTimeUtc();
    CacheClock()
    {
        QKCache::commonCache().setClock([this] { return now; });
    }
    ~CacheClock() { QKCache::commonCache().setClock({}); }
};

} // namespace mediatest
