/*
 * Keeps the reading history as one row per novel in its own key-value table. Opening a novel
 * writes the shelf's copy at once when there is one, and asks the service when there is none or it
 * lacks a type name; the answer then overwrites the same row. Both ways end in clearIfFull(),
 * which trims through deleteHistory() and so also clears chapter data nobody else needs.
 */
#include "BookShelf/HistoryService.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/ShelfRecords.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/KeyValueService.h"
#include "reader/engine/data/NovelService.h"

#include <QSet>

const QString HistoryService::kHistoryTable = QStringLiteral("my_reading_history");

HistoryService &HistoryService::sharedInstance()
{
    static HistoryService service;
    return service;
}

HistoryService::HistoryService() : m_keyValueService(KeyValueService::sharedDefaultInstance())
{
    NovelService::sharedInstance();
}

void HistoryService::installHooks()
{
    NovelService::setHistoryNovels([] { return HistoryService::sharedInstance().listHistory(); });
}

HistoryService::~HistoryService() = default;

void HistoryService::addNovelId(qint64 novelId)
{
    const std::shared_ptr<Novel> onShelf = BookcaseService::sharedInstance().getNovel(novelId);
    if (onShelf) {
        // getNovel() built this object for us, so stamping the time leaves the shelf's own list
        // unchanged.
        onShelf->readingTime = QDateTime::currentDateTime();
        addNovel(*onShelf);
        // A shelf copy without a type name is incomplete: it is already in the history, but the
        // request below goes out to complete it.
        if (!onShelf->typeName.isEmpty())
            return;
    }
    if (!m_novelGetClient) {
        m_novelGetClient = std::make_unique<NovelGetClient>();
        m_novelGetClient->setDelegate(this);
    }
    m_novelGetClient->loadNovel({{QStringLiteral("novelId"), novelId},
                                 {QStringLiteral("expand"), QStringLiteral("intro,ticket,fav,typeName,tags,unlockHours")}});
}

void HistoryService::write(const Novel &novel)
{
    m_keyValueService.putObject(NovelRecord::json(novel), QString::number(novel.novelId), kHistoryTable);
}

void HistoryService::addNovel(const Novel &novel)
{
    write(novel);
    clearIfFull();
}

QList<std::shared_ptr<Novel>> HistoryService::listHistory()
{
    QList<std::shared_ptr<Novel>> novels;
    const auto rows = m_keyValueService.getAllItemsFromTable(kHistoryTable).value_or(QList<KeyValueTableItem>{});
    // Walks the rows backwards, so the last row the store returns comes first. clearIfFull()
    // depends on this order, because it keeps the front of the list.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        auto novel = std::make_shared<Novel>(NovelRecord::build(row->itemObject.toMap()));
        if (!novel->readingTime.isValid())
            novel->readingTime = row->createdTime;
        novels << novel;
    }
    return novels;
}

void HistoryService::deleteHistory(const QList<std::shared_ptr<Novel>> &novels)
{
    QSet<qint64> kept;
    // The shelf protects its novels' chapters only while an account is present; without one the
    // set stays empty.
    if (AccountService::currentAccount())
        for (const auto &novel : BookcaseService::sharedInstance().listAllNovels())
            kept.insert(novel->novelId);
    const std::optional<QSet<qint64>> downloaded = NovelService::downloadedNovelIds();
    QStringList rowIds;
    for (const auto &novel : novels) {
        if (!novel)
            continue;
        // The history row goes in every case; the conditions below decide only about the chapters.
        // A novel on the shelf or among the downloads loses its row but keeps its text.
        rowIds << QString::number(novel->novelId);
        // Chapters of a novel whose download state is unknown are kept: fetching them
        // again is cheap, a lost download is not.
        if (downloaded && !kept.contains(novel->novelId) && !downloaded->contains(novel->novelId))
            NovelService::clearNovelData(*novel);
    }
    if (!rowIds.isEmpty())
        m_keyValueService.deleteObjectsByIdArray(rowIds, kHistoryTable);
}

std::shared_ptr<Novel> HistoryService::getNovel(qint64 novelId)
{
    const QVariant row = m_keyValueService.getObjectById(QString::number(novelId), kHistoryTable);
    if (row.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return std::make_shared<Novel>(NovelRecord::build(row.toMap()));
}

void HistoryService::clearIfFull()
{
    if (m_keyValueService.getCountFromTable(kHistoryTable) < kTrimAt)
        return;
    // mid(kKept) is everything after the first kKept entries, so one trim removes the whole tail
    // at once rather than a single row.
    deleteHistory(listHistory().mid(kKept));
}

void HistoryService::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_novelGetClient.get())
        return;
    if (!response.accepted(AnswerRule::AnsweredEnvelope))
        return;
    // An accepted answer may still carry no data; storing that would add a row built from an empty
    // map.
    const QVariantMap data = ApiEnvelope::data(response).toMap();
    if (data.isEmpty())
        return;
    write(NovelRecord::map(data));
    clearIfFull();
}
