#include "comics/reader/store/ComicsReadingRecordService.h"

#include "account/AccountService.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/records/ComicsVisits.h"
#include "comics/reader/store/ComicsService.h"
#include "data/store/KeyValueService.h"

const QString ComicsReadingRecordService::kTable = QStringLiteral("comics_Reading_Record");

ComicsReadingRecordService &ComicsReadingRecordService::sharedInstance()
{
    static ComicsReadingRecordService service;
    return service;
}

ComicsReadingRecordService::ComicsReadingRecordService() : m_keyValueService(KeyValueService::sharedInstance())
{
}

QString ComicsReadingRecordService::rowId(qint64 comicId, qint64 accountId)
{
    return QStringLiteral("%1_%2").arg(comicId).arg(accountId);
}

void ComicsReadingRecordService::store(const ComicsReadingRecord &record)
{
    m_keyValueService.putObject(record.json(), rowId(record.comicsId, record.accountId), kTable);
}

std::shared_ptr<ComicsReadingRecord> ComicsReadingRecordService::loadReadingRecord(const ComicsDetailModel &comic)
{
    const qint64 accountId = AccountService::currentAccountId();
    if (m_readingRecord) {
        if (m_readingRecord->comicsId == comic.comicId && m_readingRecord->accountId == accountId)
            return m_readingRecord;
        // The record of another comic or account goes back to its own row first.
        store(*m_readingRecord);
        m_readingRecord.reset();
    }
    if (auto stored = ComicsReadingRecord::build(m_keyValueService.getObjectById(rowId(comic.comicId, accountId), kTable))) {
        m_readingRecord = stored;
        return m_readingRecord;
    }
    auto record = std::make_shared<ComicsReadingRecord>();
    record->comicsId = comic.comicId;
    record->accountId = accountId;
    record->lastVisitTime = ComicsReadingRecord::currentMillis();
    record->pathName = QStringLiteral("");
    record->serialPath = QStringLiteral("");
    if (const auto visit = ComicsService::sharedInstance().comicVisitsWithId(comic.comicId)) {
        record->pathName = visit->chapterPath;
        record->serialPath = visit->serialPath;
    }
    store(*record);
    m_readingRecord = record;
    return m_readingRecord;
}

void ComicsReadingRecordService::savePos(qint64 picIndex, const QString &pathName, const QString &serialPath,
                                         const ComicsDetailModel &comic)
{
    const std::shared_ptr<ComicsReadingRecord> record = loadReadingRecord(comic);
    record->picIndex = picIndex;
    record->pathName = pathName;
    record->serialPath = serialPath;
    record->lastVisitTime = ComicsReadingRecord::currentMillis();
    record->comicsId = comic.comicId;
    store(*record);

    ComicsVisits visit;
    visit.comicId = record->comicsId;
    visit.chapterPath = record->pathName;
    visit.serialPath = record->serialPath;
    visit.accountId = record->accountId;
    visit.lastVisitTime = QDateTime::fromMSecsSinceEpoch(record->lastVisitTime);
    ComicsService::sharedInstance().saveComicVisit(visit);
}

void ComicsReadingRecordService::close()
{
    if (!m_readingRecord)
        return;
    store(*m_readingRecord);
    // Signed out there is nobody to report the visit for; the position stays local.
    const qint64 accountId = m_readingRecord->accountId;
    if (!AccountService::sharedInstance().isLogin() || accountId == 0 || accountId != AccountService::currentAccountId())
        return;
    ComicsService::sharedInstance().commitVisitComicToServerWithComicId(
        m_readingRecord->comicsId, m_readingRecord->serialPath, m_readingRecord->pathName);
}
