#pragma once
// The engine under the audio and comic picture download queues: queued items are rows
// of a key-value table (so the queue survives a restart), grouped by album or comic,
// each group with a switch of its own (no row: on). One item is transferred at a time
// (a ResumableTransfer); the queue stays on one group until it has nothing left or is
// paused, taking the group's items in the order the subclass gives. Transfers run only
// while the network switch is on: it follows "kQKNetworkStatusChanged" (on for Wi-Fi
// only) and starts from the network's status when the queue is made. The transfers are
// the tasks of the queue's own session (QKDownloadSessionManager); leaving Wi-Fi,
// pausing the group in transfer and the application's termination keep resume data.
//
// Progress goes out on downloadSignal as a dictionary: the item's record under the
// queue's record key, "percent", "code" (0 progress, 1 stored, -1 ended without a file)
// and "error" when there is one. An item that fails waits before it is tried again
// (doubling each time), lets the rest of its group go first meanwhile, and after
// `maxAttempts` failures is left alone until it is queued again, its group is continued
// or Wi-Fi comes back.
//
// Queue state belongs to the main thread: operations called on another thread are
// handed to it. The readers may be called from any thread; the in-memory copy of the
// rows is under a lock.

#include "platform/reactive/Signal.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

class KeyValueService;
class QKDownloadSessionManager;
class ResumableTransfer;

struct DownloadItem {
    QString rowId;
    qint64 groupId = 0;
    QString url;
    QVariantMap json; // the stored record
};

class DownloadQueue : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QString taskTable;
        QString switchTable;
        QString tempDir;
        QString recordKey;
        QString signalName;
    };

    ~DownloadQueue() override;

    // Queue operations.
    void enqueue(const QList<DownloadItem> &items);
    void suspendGroup(qint64 groupId);
    void resumeGroup(qint64 groupId);
    void removeItems(const QList<DownloadItem> &items);
    void clearGroup(qint64 groupId);
    void startDownload();
    void networkStatusChanged();

    // Readers.
    QList<DownloadItem> listAllItems();
    QList<DownloadItem> listGroupItems(qint64 groupId);
    QList<qint64> listGroupIds();
    int groupItemCount(qint64 groupId);
    // 0 nothing queued, 1 downloading, 2 paused.
    int groupStatus(qint64 groupId);
    bool groupSwitch(qint64 groupId);
    bool networkSwitch() const;
    qint64 currentGroupId() const;
    std::optional<DownloadItem> currentItem() const;
    QVariantMap currentDownloadInfo() const;
    platform::reactive::Signal<QVariantMap> downloadSignal() const { return m_downloadSignal.signal(); }
    // Where an item's resume record lies: the temporary folder and the MD5 of its address.
    QString recordPath(const DownloadItem &item) const;
    QKDownloadSessionManager &downloadSessionManager() const { return *m_session; }

    void setRetryPolicy(int maxAttempts, std::chrono::milliseconds firstDelay);

    // Shows the Wi-Fi tips over the top screen; the composition root installs it.
    static void setTipPresenter(std::function<void(const QString &)> presenter);

protected:
    DownloadQueue(Setup setup, KeyValueService &store);

    virtual std::optional<DownloadItem> itemFromJson(const QVariantMap &json) const = 0;
    // Null when no place may hold the item's file.
    virtual QString finalPath(const DownloadItem &item) const = 0;
    virtual void sortGroupItems(qint64 groupId, QList<DownloadItem> &items) const = 0;
    virtual QList<QPair<QByteArray, QByteArray>> requestHeaders() const { return {}; }

    // Hooks, on the main thread.
    virtual void queueLoaded() {}
    virtual void groupBecameCurrent(qint64 /*groupId*/) {}
    virtual void groupLeft() {}
    virtual void itemsQueued() {}
    virtual void itemStored(const DownloadItem & /*item*/, QVariantMap & /*doneInfo*/) {}
    virtual void itemsRemoved(const QList<DownloadItem> & /*items*/) {}

    bool isDownloaded(const DownloadItem &item) const;
    void invalidateItems();
    // Runs `work` now when on the main thread, else hands it there and answers true.
    bool handedToMain(std::function<void()> work);

private:
    void respondsNetworkStatusChange(bool on);
    // The session's first unfinished task: the one transfer of the queue, if any.
    ResumableTransfer *runningTask() const;
    bool chooseAndStart();
    void doDownload(const DownloadItem &item);
    void handleCompletion(const DownloadItem &item, int outcome, const QString &error);
    void sendDownloadSignal(const DownloadItem &item, int code, double percent, const QString &error,
                            const QVariantMap &extra = {});
    void leaveGroup();
    bool isExhausted(const QString &rowId) const;
    void wakeAt(qint64 nanoseconds);
    void deleteFiles(const DownloadItem &item);
    void showTip(bool wifi);
    void forgetRow(const QString &rowId);
    void flushDoneRows();

    Setup m_setup;
    KeyValueService &m_store;
    QKDownloadSessionManager *m_session = nullptr;
    platform::reactive::Subject<QVariantMap> m_downloadSignal;

    mutable QRecursiveMutex m_lock;
    std::optional<QList<DownloadItem>> m_items;
    QVariantMap m_currentInfo;
    qint64 m_currentGroupId = 0;
    std::optional<DownloadItem> m_currentItem;
    bool m_networkSwitch = false;

    // Main thread.
    QHash<QString, int> m_failures;
    QHash<QString, qint64> m_notBefore; // MainClock nanoseconds
    bool m_wakeScheduled = false;
    QStringList m_doneRows; // stored items whose rows are still to be deleted
    bool m_flushScheduled = false;
    int m_maxAttempts = 3;
    std::chrono::milliseconds m_firstDelay{2000};
    int m_timeoutMs = 10800 * 1000;
};
