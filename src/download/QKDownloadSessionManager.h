#pragma once
// The transfer session of a download queue: a network session of the queue's own
// (nothing of the service's session is in it; see ResumableTransfer for what a
// transfer sends) and the download tasks made on it. Each queue makes its own
// (`instance`); nothing else uses it.
//
// A task is on the session's list from its creation until it finishes, also while it is
// suspended. When the application is about to terminate ("will terminate" notice) every
// task is cancelled keeping its resume data, and the session makes no task after that:
// what was cut short continues from its resume data at the next start. Main thread only.

#include "download/ResumableTransfer.h"

#include <QList>
#include <QObject>

class QNetworkAccessManager;

class QKDownloadSessionManager : public QObject {
    Q_OBJECT
public:
    // A new session owned by `parent`.
    static QKDownloadSessionManager *instance(QObject *parent);
    explicit QKDownloadSessionManager(QObject *parent = nullptr);
    ~QKDownloadSessionManager() override;

    // A task for `request`, not started yet (resume() starts it), owned by the session
    // and deleted once it has finished. Null after the application's termination.
    ResumableTransfer *downloadTask(const ResumableTransfer::Request &request);
    // The tasks not finished yet, oldest first.
    QList<ResumableTransfer *> downloadTasks() const { return m_tasks; }

    void saveWhenApplicationWillTermination();
    // Cancels every task, each keeping its resume data for the next transfer of its address.
    void cancelAllTask();
    void suspendAllTask();
    void resumeAllTask();

private:
    QNetworkAccessManager *m_network = nullptr;
    QList<ResumableTransfer *> m_tasks;
    bool m_terminated = false;
};
