#pragma once
// The texts of chosen chapters of one online novel, fetched for offline reading through
// the reader's content service, one request at a time: a chapter is downloaded once the
// content service has stored its text. Only the answers to the task's own requests count
// towards its progress. A task waiting for its novel's directory is busy (the sweep
// keeps it) until a directory notice of that novel arrives. Tasks live in memory only.
//
// Main thread: calls from another thread are handed to it.

#include "platform/reactive/Signal.h"
#include "reader/engine/data/Article.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <memory>
#include <optional>

class Novel;

class QKDownloadNovelTask : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<QKDownloadNovelTask> instanceWithNovelId(qint64 novelId);
    explicit QKDownloadNovelTask(qint64 novelId);
    ~QKDownloadNovelTask() override;

    qint64 novelId() const { return m_novelId; }
    // The record the history takes when the novel is queued and no list holds it.
    void setNovel(const Novel &novel);

    void clickToDownload();
    void addDownloadTask(const QList<Article> &articles);

    double percent() const;
    bool finishAllTask() const;
    bool isAwaitingDirectory() const { return m_awaitingDirectory; }
    qint64 totalTaskCount() const { return m_totalTaskCount; }
    qint64 finishTaskCount() const { return m_finishTaskCount; }
    bool hadLoadOnlineDir() const { return m_hadLoadOnlineDir; }
    platform::reactive::Signal<QVariantMap> actionSignal() const { return m_actionSignal.signal(); }

    // With a signed-in user and a novel not on the shelf: puts it into the first novel
    // pocket with room, else into pocket -1. The download pages share the rule.
    static void addToPocketIfNedd(qint64 novelId);

private:
    void downloadArticle(QList<Article> articles);
    void addToWaitingList(const QList<Article> &articles);
    void startDownloadTask();
    void fetchOnlineDir(const QVariantMap &userInfo);
    void fetchOnlineChaps(const QVariantMap &userInfo);
    void sendActionMessage(const QString &message);

    qint64 m_novelId = 0;
    std::shared_ptr<Novel> m_novel;
    QList<Article> m_waitingDownloadList;
    std::optional<qint64> m_inFlight; // the chapter whose text was asked for
    bool m_hadLoadOnlineDir = false;
    bool m_awaitingDirectory = false;
    qint64 m_totalTaskCount = 0;
    qint64 m_finishTaskCount = 0;
    platform::reactive::Subject<QVariantMap> m_actionSignal{QStringLiteral("QKDownloadNovelTask actionSignal")};
};

// The registry of novel tasks; idle tasks are dropped every 30 s.
class QKDownloadNovelManager : public QObject {
    Q_OBJECT
public:
    static QKDownloadNovelManager &sharedInstance();
    QKDownloadNovelManager();

    // The novel's task, made and registered when there is none. Main thread.
    std::shared_ptr<QKDownloadNovelTask> downloadNovelTask(qint64 novelId);
    // From any thread: `work` gets the novel's task on the main thread.
    void withNovelTask(qint64 novelId, std::function<void(QKDownloadNovelTask &)> work);
    int taskCount() const { return static_cast<int>(m_novelTaskDict.size()); }
    bool hasTask(qint64 novelId) const { return m_novelTaskDict.contains(novelId); }
    void sweep();

private:
    void scheduleSweep();

    QHash<qint64, std::shared_ptr<QKDownloadNovelTask>> m_novelTaskDict;
};
