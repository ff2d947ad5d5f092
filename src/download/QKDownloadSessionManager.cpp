/*
 * Creates transfers on a network manager of its own and lists each until its finished signal,
 * which unlists it and schedules its deletion. The bulk operations walk copies of the list,
 * because a transfer can finish inside the loop: resume() does so at once for an unsupported
 * address.
 */
#include "download/QKDownloadSessionManager.h"

#include "platform/ApplicationState.h"
#include "platform/NotificationCenter.h"

#include <QNetworkAccessManager>

#include <utility>

QKDownloadSessionManager *QKDownloadSessionManager::instance(QObject *parent)
{
    return new QKDownloadSessionManager(parent);
}

QKDownloadSessionManager::QKDownloadSessionManager(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    platform::NotificationCenter::defaultCenter().observe(
        this, platform::ApplicationState::willTerminateNotification,
        [this](const platform::Notification &) { saveWhenApplicationWillTermination(); });
}

QKDownloadSessionManager::~QKDownloadSessionManager()
{
    // Emptying the list and disconnecting first keeps the finished signals raised by cancel from
    // calling back into a session being destroyed.
    const QList<ResumableTransfer *> tasks = std::exchange(m_tasks, {});
    for (ResumableTransfer *task : tasks) {
        task->disconnect(this);
        task->cancel(true);
    }
}

ResumableTransfer *QKDownloadSessionManager::downloadTask(const ResumableTransfer::Request &request)
{
    if (m_terminated)
        return nullptr;
    auto *task = new ResumableTransfer(*m_network, request, this);
    m_tasks.append(task);
    // Connected before anyone else: a task's other listeners already see it off the list.
    connect(task, &ResumableTransfer::finished, this, [this, task] {
        m_tasks.removeOne(task);
        // Deferred, since the task is still emitting the signal being handled.
        task->deleteLater();
    });
    return task;
}

void QKDownloadSessionManager::saveWhenApplicationWillTermination()
{
    // Set before cancelling, so a listener that answers a cancellation by asking for a new task
    // gets null.
    m_terminated = true;
    cancelAllTask();
}

void QKDownloadSessionManager::cancelAllTask()
{
    // A cancelled task leaves the list at once, and a listener may make the next one.
    const QList<ResumableTransfer *> tasks = m_tasks;
    for (ResumableTransfer *task : tasks)
        task->cancel(true);
}

void QKDownloadSessionManager::suspendAllTask()
{
    const QList<ResumableTransfer *> tasks = m_tasks;
    for (ResumableTransfer *task : tasks)
        task->suspend();
}

void QKDownloadSessionManager::resumeAllTask()
{
    const QList<ResumableTransfer *> tasks = m_tasks;
    for (ResumableTransfer *task : tasks)
        task->resume();
}
