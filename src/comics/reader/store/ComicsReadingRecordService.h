#pragma once
// Where the user stopped in each comic, per account (0 signed out): one live record,
// the one loaded last, shared by everyone who loaded that comic for that account, so a
// save through one holder is seen by all. Rows of "comics_Reading_Record" by
// "<comic>_<account>". A save also becomes the comic's local visit; closing stores the
// record once more and, for a signed-in user, reports it to the service. Main thread.

#include <QString>

#include <memory>

class ComicsDetailModel;
class ComicsReadingRecord;
class KeyValueService;

class ComicsReadingRecordService {
public:
    static const QString kTable;

    static ComicsReadingRecordService &sharedInstance();

    // Never null.
    std::shared_ptr<ComicsReadingRecord> loadReadingRecord(const ComicsDetailModel &comic);
    void savePos(qint64 picIndex, const QString &pathName, const QString &serialPath, const ComicsDetailModel &comic);
    void close();
    // The record held now; null before the first load.
    std::shared_ptr<ComicsReadingRecord> readingRecord() const { return m_readingRecord; }

private:
    ComicsReadingRecordService();
    static QString rowId(qint64 comicId, qint64 accountId);
    void store(const ComicsReadingRecord &record);

    KeyValueService &m_keyValueService;
    std::shared_ptr<ComicsReadingRecord> m_readingRecord;
};
