/*
 * Answers a request for converted chapter text from the key-value table or, on a miss, with null
 * while a conversion runs on a private thread pool. The worker writes the finished copy to the
 * table itself and signals nobody, so callers see it by asking again. The table is thus the only
 * way back from worker to caller.
 */
#include "reader/engine/data/TraditionalChineseContent.h"

#include "data/store/KeyValueService.h"
#include "platform/ThreadHandOff.h"
#include "reader/engine/data/ArticleContent.h"
#include "shell/LocaleService.h"

#include <QThreadPool>

namespace TraditionalChineseContent {

namespace {

constexpr int conversionPieceLength = 50;

// Allocated once and never deleted, so no pool destructor waits for running conversions at exit.
QThreadPool &toTcQueue()
{
    static QThreadPool *queue = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(2);
        return pool;
    }();
    return *queue;
}

} // namespace

QString tableName()
{
    return QStringLiteral("tc_article_content");
}

namespace {

KeyValueService &store()
{
    // Static initialisation runs once even if two threads arrive together, so the table exists
    // before its first read or write.
    static KeyValueService &kv = []() -> KeyValueService & {
        KeyValueService &service = KeyValueService::sharedInstance();
        service.createTableWithName(tableName());
        return service;
    }();
    return kv;
}

} // namespace

QString tcContent(ArticleContent &content)
{
    KeyValueService &kv = store();
    const QString stored = kv.getStringById(QString::number(content._id), tableName());
    // An empty stored copy counts as found; only null leads to a conversion.
    if (!stored.isNull())
        return stored;
    if (!content.isConverting) {
        addConvertTCTask(content);
        content.isConverting = true;
    }
    return {};
}

void addConvertTCTask(const ArticleContent &content)
{
    QThreadPool *queue = &toTcQueue();
    // The lambda holds its own copy of the text, since the caller's object may be gone when a
    // worker starts.
    queue->start(platform::ThreadHandOff::carried([queue, content] {
        convertContent2TC(content);
        platform::ThreadHandOff::handOver(queue); // to waitForConversions()
    }));
}

void convertContent2TC(const ArticleContent &content)
{
    if (content.content.isNull())
        return;
    // In pieces that never cut a surrogate pair; a piece the converter rejects stays as
    // it was, so one bad piece never drops text from the copy.
    const QString converted = LocaleService::sharedInstance().localStringInPieces(content.content, conversionPieceLength);
    store().putString(converted.isNull() ? QStringLiteral("") : converted, QString::number(content._id), tableName());
}

void waitForConversions()
{
    toTcQueue().waitForDone();
    platform::ThreadHandOff::takeOver(&toTcQueue());
}

} // namespace TraditionalChineseContent
