#pragma once
// The reading history: the novels the user opened or looked at, newest first, one
// `Novel` per novel in the key-value table "my_reading_history". A write that brings it
// to 50 entries cuts it back to the 30 newest. Deleting entries also deletes the cached
// chapters of the novels kept nowhere else (not on the signed-in user's shelf, not
// downloaded); bookmarks and reading positions are never deleted. While the download
// list is not known no chapters are deleted.
//
// The history survives session ends; the store tells the novel data service which
// novels it holds, so their chapters are kept then.

#include "data/api/HttpClientProtocol.h"

#include <QList>
#include <QString>

#include <memory>

class KeyValueService;
class Novel;
class NovelGetClient;

class HistoryService : public HttpClientDelegate {
public:
    static const QString kHistoryTable;
    static constexpr quint64 kTrimAt = 50;
    static constexpr int kKept = 30;

    static HistoryService &sharedInstance();
    // Hands the novel data rule the history's novels; the composition root calls it.
    static void installHooks();
    ~HistoryService() override;

    // Records that the novel was opened now: the shelf's copy at once, and the service's
    // detail when the shelf has none.
    void addNovelId(qint64 novelId);
    void addNovel(const Novel &novel);
    QList<std::shared_ptr<Novel>> listHistory();
    void deleteHistory(const QList<std::shared_ptr<Novel>> &novels);
    std::shared_ptr<Novel> getNovel(qint64 novelId);
    void clearIfFull();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    HistoryService();
    void write(const Novel &novel);

    KeyValueService &m_keyValueService;
    std::unique_ptr<NovelGetClient> m_novelGetClient;
};
