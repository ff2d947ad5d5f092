/*
 * Runs a stored download queue that transfers one item at a time, and only on Wi-Fi. Items are
 * rows of one table with a cached copy in m_items; a second table holds the group switches. The
 * operations change the rows, drop the cached copy and end in startDownload, which leaves a
 * running transfer alone or lets chooseAndStart pick an item for doDownload. handleCompletion
 * calls startDownload again, and so the queue moves on. Calls such as enqueue move themselves to
 * the main thread, while m_lock guards the fields that the readers copy.
 */
#include "download/DownloadQueue.h"

#include "data/store/KeyValueService.h"
#include "download/QKDownloadSessionManager.h"
#include "download/ResumableTransfer.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/ApplicationState.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "shell/LocaleService.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace {

const QString kNetworkStatusChanged = QStringLiteral("kQKNetworkStatusChanged");

// Static, so one presenter serves every queue in the process.
std::function<void(const QString &)> &tipPresenter()
{
    static std::function<void(const QString &)> presenter;
    return presenter;
}

QMutex &tipMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

DownloadQueue::DownloadQueue(Setup setup, KeyValueService &store)
    : m_setup(std::move(setup)), m_store(store), m_downloadSignal(m_setup.signalName)
{
    // Nothing of the service's (cookies, credentials) is in the queue's session.
    m_session = QKDownloadSessionManager::instance(this);
    // Read here because the observer below reports only later changes; without it a queue created
    // on Wi-Fi would wait for a change. Nothing starts yet: the first transfer needs a call that
    // reaches startDownload.
    m_networkSwitch = platform::Reachability::shared().status() == platform::Reachability::ViaWiFi;
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, kNetworkStatusChanged, [this](const platform::Notification &) { networkStatusChanged(); });
    // The session keeps the transfer's resume data; the stored items' rows go now.
    center.observe(this, platform::ApplicationState::willTerminateNotification,
                   [this](const platform::Notification &) { flushDoneRows(); });
}

DownloadQueue::~DownloadQueue()
{
    // Written at once, because the delayed flush would call back into this object.
    flushDoneRows();
    // The session goes with the queue and keeps its task's resume data; the queue hears
    // nothing more of it.
    for (ResumableTransfer *task : m_session->downloadTasks())
        task->disconnect(this);
}

// Null when the session holds no task. startDownload begins nothing while there is one, so the
// first task is the running one.
ResumableTransfer *DownloadQueue::runningTask() const
{
    const QList<ResumableTransfer *> tasks = m_session->downloadTasks();
    return tasks.isEmpty() ? nullptr : tasks.first();
}

void DownloadQueue::setTipPresenter(std::function<void(const QString &)> presenter)
{
    QMutexLocker locker(&tipMutex());
    tipPresenter() = std::move(presenter);
}

void DownloadQueue::setRetryPolicy(int maxAttempts, std::chrono::milliseconds firstDelay)
{
    // At least one attempt: with a limit of 0, isExhausted would hold for an item that never
    // failed (0 >= 0) and nothing would start.
    m_maxAttempts = std::max(1, maxAttempts);
    m_firstDelay = firstDelay;
}

// True means that the work was posted to the main thread and the caller must return at once.
// Callers pass a lambda that repeats their own call with copied arguments; on the main thread this
// gives false and the body runs. The failure counts, retry times and finished rows have no lock
// and depend on this.
bool DownloadQueue::handedToMain(std::function<void()> work)
{
    if (platform::Dispatch::isMainThread())
        return false;
    platform::Dispatch::mainAsync(this, std::move(work));
    return true;
}

// The name comes from the URL alone, so the same URL leads to the same record after a restart, and
// deleteFiles can find it without a running task.
QString DownloadQueue::recordPath(const DownloadItem &item) const
{
    return m_setup.tempDir + QLatin1Char('/') + NSStringExtension::MD5EncodedString(item.url);
}

// The file at the final path is the only proof of a finished download; an item without a final
// path never counts as downloaded.
bool DownloadQueue::isDownloaded(const DownloadItem &item) const
{
    const QString path = finalPath(item);
    return !path.isEmpty() && QFile::exists(path);
}

// The rows of stored items go in one write a moment later: a write per small picture
// costs more than its transfer. Nothing is lost when the process ends first, since an
// item whose file is present leaves the queue at the next load.
void DownloadQueue::forgetRow(const QString &rowId)
{
    m_doneRows.append(rowId);
    // One timer serves the batch: twenty pictures stored within 250 ms of the first share one
    // delete.
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    platform::MainClock::after(
        std::chrono::milliseconds(250), [this] { flushDoneRows(); }, this);
}

// Also called directly at termination and destruction. With no rows waiting it only clears the
// flag, so a timer that fires after an early flush does no harm.
void DownloadQueue::flushDoneRows()
{
    m_flushScheduled = false;
    if (m_doneRows.isEmpty())
        return;
    m_store.deleteObjectsByIdArray(m_doneRows, m_setup.taskTable);
    m_doneRows.clear();
}

// Must follow a change of the task table's rows, or the readers go on returning the old list.
void DownloadQueue::invalidateItems()
{
    QMutexLocker locker(&m_lock);
    m_items.reset();
}

// ---- Readers -------------------------------------------------------------------

QList<DownloadItem> DownloadQueue::listAllItems()
{
    // The lock is held through the store read and the file checks, so two readers do not load the
    // table at once. finalPath and itemFromJson run under it too.
    QMutexLocker locker(&m_lock);
    if (m_items)
        return *m_items;
    QList<DownloadItem> items;
    QStringList done;
    const auto rows = m_store.getAllItemsFromTable(m_setup.taskTable).value_or(QList<KeyValueTableItem>{});
    for (const KeyValueTableItem &row : rows) {
        // An item whose own id differs from its row's key is dropped as well: later deletes go by
        // the item's id and would miss that row.
        const std::optional<DownloadItem> item = itemFromJson(row.itemObject.toMap());
        // A row that names no usable item, or whose file is already there, is done.
        if (!item || item->rowId != row.itemId || finalPath(*item).isEmpty() || isDownloaded(*item))
            done.append(row.itemId);
        else
            items.append(*item);
    }
    if (!done.isEmpty())
        m_store.deleteObjectsByIdArray(done, m_setup.taskTable);
    // An empty result is cached too, so an empty queue is not read again until invalidateItems.
    m_items = items;
    return items;
}

QList<DownloadItem> DownloadQueue::listGroupItems(qint64 groupId)
{
    QList<DownloadItem> items;
    for (const DownloadItem &item : listAllItems())
        if (item.groupId == groupId)
            items.append(item);
    // This order is also the download order, since chooseAndStart takes the first item that is
    // ready.
    sortGroupItems(groupId, items);
    return items;
}

// Groups come in the order of their first item in the table, which is the order in which
// chooseAndStart tries them.
QList<qint64> DownloadQueue::listGroupIds()
{
    QList<qint64> ids;
    for (const DownloadItem &item : listAllItems())
        if (!ids.contains(item.groupId))
            ids.append(item.groupId);
    return ids;
}

int DownloadQueue::groupItemCount(qint64 groupId)
{
    int count = 0;
    for (const DownloadItem &item : listAllItems())
        count += item.groupId == groupId ? 1 : 0;
    return count;
}

// 0 when the group has nothing queued, 1 when it is switched on, 2 when it is suspended.
int DownloadQueue::groupStatus(qint64 groupId)
{
    if (listGroupItems(groupId).isEmpty())
        return 0;
    return groupSwitch(groupId) ? 1 : 2;
}

// A group without a stored value is on; only a stored 0 suspends it. New groups therefore need no
// row.
bool DownloadQueue::groupSwitch(qint64 groupId)
{
    const QVariant value = m_store.getNumberById(QString::number(groupId), m_setup.switchTable);
    return !value.isValid() || value.isNull() || value.toLongLong() != 0;
}

bool DownloadQueue::networkSwitch() const
{
    QMutexLocker locker(&m_lock);
    return m_networkSwitch;
}

qint64 DownloadQueue::currentGroupId() const
{
    QMutexLocker locker(&m_lock);
    return m_currentGroupId;
}

std::optional<DownloadItem> DownloadQueue::currentItem() const
{
    QMutexLocker locker(&m_lock);
    return m_currentItem;
}

QVariantMap DownloadQueue::currentDownloadInfo() const
{
    QMutexLocker locker(&m_lock);
    return m_currentInfo;
}

// ---- Operations ----------------------------------------------------------------

void DownloadQueue::enqueue(const QList<DownloadItem> &items)
{
    if (handedToMain([this, items] { enqueue(items); }))
        return;
    QVariantList objects;
    QStringList ids;
    for (const DownloadItem &item : items) {
        // Items without an id or a target path are skipped, and so are those whose file is already
        // there.
        if (item.rowId.isEmpty() || finalPath(item).isEmpty() || isDownloaded(item))
            continue;
        objects.append(item.json);
        ids.append(item.rowId);
        // A row queued again must leave the pending delete, or the next flush would remove it. Its
        // failure count and waiting time start afresh.
        m_doneRows.removeAll(item.rowId);
        m_failures.remove(item.rowId);
        m_notBefore.remove(item.rowId);
    }
    if (!ids.isEmpty())
        m_store.putObjects(objects, ids, m_setup.taskTable);
    invalidateItems();
    itemsQueued();
    startDownload();
}

void DownloadQueue::suspendGroup(qint64 groupId)
{
    if (handedToMain([this, groupId] { suspendGroup(groupId); }))
        return;
    // The switch is stored before the cancel, so that the choice made on the transfer's completion
    // already passes this group over.
    m_store.putNumber(0, QString::number(groupId), m_setup.switchTable);
    invalidateItems();
    if (const std::optional<DownloadItem> running = currentItem(); running && running->groupId == groupId)
        if (ResumableTransfer *task = runningTask())
            task->cancel(true);
    // While the cancelled task is still in the session this starts nothing; handleCompletion then
    // makes the next choice.
    startDownload();
}

void DownloadQueue::resumeGroup(qint64 groupId)
{
    if (handedToMain([this, groupId] { resumeGroup(groupId); }))
        return;
    m_store.putNumber(1, QString::number(groupId), m_setup.switchTable);
    // Items that had used up their attempts may be tried again after the user resumes the group.
    for (const DownloadItem &item : listGroupItems(groupId)) {
        m_failures.remove(item.rowId);
        m_notBefore.remove(item.rowId);
    }
    // The task is resumed only if its URL is that of the current item, so a task for something
    // else is left alone.
    if (const std::optional<DownloadItem> running = currentItem(); running && running->groupId == groupId)
        if (ResumableTransfer *task = runningTask(); task && task->request().url == running->url)
            task->resume();
    invalidateItems();
    startDownload();
}

void DownloadQueue::removeItems(const QList<DownloadItem> &items)
{
    if (handedToMain([this, items] { removeItems(items); }))
        return;
    QStringList ids;
    for (const DownloadItem &item : items) {
        ids.append(item.rowId);
        m_failures.remove(item.rowId);
        // These rows are deleted just below, so the delayed flush need not name them again.
        m_doneRows.removeAll(item.rowId);
    }
    if (!ids.isEmpty())
        m_store.deleteObjectsByIdArray(ids, m_setup.taskTable);
    // The rows go first: the cancelled transfer's completion chooses among what is left.
    invalidateItems();
    // Only the removal of the running item stops the transfer.
    if (const std::optional<DownloadItem> running = currentItem(); running && ids.contains(running->rowId))
        if (ResumableTransfer *task = runningTask())
            task->cancel(false);
    // The files go after the cancel, so that the transfer has been told to stop before its record
    // is discarded.
    for (const DownloadItem &item : items)
        deleteFiles(item);
    itemsRemoved(items);
    startDownload();
}

// Takes the group's rows out of the queue and stops its transfer, but unlike removeItems it does
// not call deleteFiles.
void DownloadQueue::clearGroup(qint64 groupId)
{
    if (handedToMain([this, groupId] { clearGroup(groupId); }))
        return;
    QStringList ids;
    for (const DownloadItem &item : listGroupItems(groupId))
        ids.append(item.rowId);
    if (!ids.isEmpty())
        m_store.deleteObjectsByIdArray(ids, m_setup.taskTable);
    invalidateItems();
    if (const std::optional<DownloadItem> running = currentItem(); running && running->groupId == groupId)
        if (ResumableTransfer *task = runningTask())
            task->cancel(false);
    startDownload();
}

void DownloadQueue::deleteFiles(const DownloadItem &item)
{
    const QString path = finalPath(item);
    if (!path.isEmpty())
        QFile::remove(path);
    ResumableTransfer::discardResumeData(recordPath(item));
}

// ---- The network rule ----------------------------------------------------------

void DownloadQueue::networkStatusChanged()
{
    if (handedToMain([this] { networkStatusChanged(); }))
        return;
    const int status = platform::Reachability::shared().status();
    // A status outside the known range changes nothing. Unknown is inside it and counts as not
    // Wi-Fi, so it pauses the queue.
    if (status < platform::Reachability::Unknown || status > platform::Reachability::ViaWiFi)
        return;
    respondsNetworkStatusChange(status == platform::Reachability::ViaWiFi);
}

void DownloadQueue::respondsNetworkStatusChange(bool on)
{
    {
        QMutexLocker locker(&m_lock);
        m_networkSwitch = on;
    }
    ResumableTransfer *task = runningTask();
    if (on) {
        // Wi-Fi gives each item a fresh start, including those that had used up their attempts on
        // a bad connection.
        m_failures.clear();
        m_notBefore.clear();
        if (task)
            task->resume();
        else
            startDownload();
    } else if (task) {
        task->cancel(true);
    }
    // The tip is shown only while something is queued; otherwise there is nothing to continue or
    // pause.
    if (!listAllItems().isEmpty())
        showTip(on);
}

void DownloadQueue::showTip(bool wifi)
{
    std::function<void(const QString &)> presenter;
    {
        QMutexLocker locker(&tipMutex());
        // Copied under the lock and called outside it, so that a presenter may itself call
        // setTipPresenter.
        presenter = tipPresenter();
    }
    if (presenter)
        presenter(localText(wifi ? QStringLiteral("当前网络为wifi，继续下载") : QStringLiteral("当前网络非wifi，暂停下载")));
}

// ---- Choosing and running ------------------------------------------------------

bool DownloadQueue::isExhausted(const QString &rowId) const
{
    // An item without an entry counts as 0 failures.
    return m_failures.value(rowId) >= m_maxAttempts;
}

void DownloadQueue::leaveGroup()
{
    {
        QMutexLocker locker(&m_lock);
        m_currentGroupId = 0;
    }
    groupLeft();
}

void DownloadQueue::startDownload()
{
    if (handedToMain([this] { startDownload(); }))
        return;
    // Off Wi-Fi nothing below runs, so the switches and the current group stay as they are.
    if (!networkSwitch())
        return;
    if (listAllItems().isEmpty()) {
        // With the queue empty, old switches go; a group suspended earlier is on again when it is
        // next queued.
        m_store.clearTable(m_setup.switchTable);
        if (currentGroupId() != 0)
            leaveGroup();
        return;
    }
    queueLoaded();
    // One transfer at a time: its completion comes back here.
    if (runningTask())
        return;
    chooseAndStart();
}

// The current group's next item, else the next group that has one; false when nothing
// may start now.
bool DownloadQueue::chooseAndStart()
{
    const qint64 now = platform::MainClock::now();
    // Two rounds, because a group chosen at the end of the first is searched in the second. If
    // group 7 has nothing left, round 0 leaves it and makes group 9 current, and round 1 starts
    // 9's first ready item.
    for (int round = 0; round < 2; ++round) {
        if (const qint64 groupId = currentGroupId(); groupId != 0) {
            const QList<DownloadItem> items = groupSwitch(groupId) ? listGroupItems(groupId) : QList<DownloadItem>{};
            // A suspended group also has an empty list here, so the switch is asked again:
            // deleting its row would turn the group back on.
            if (items.isEmpty() && groupSwitch(groupId))
                m_store.deleteObjectById(QString::number(groupId), m_setup.switchTable);
            // Items that wait after a failure let the others of the group go first.
            const DownloadItem *ready = nullptr;
            const DownloadItem *waiting = nullptr;
            for (const DownloadItem &item : items) {
                if (isExhausted(item.rowId))
                    continue;
                // An item that never failed has no entry, which reads as 0 and is ready at once.
                if (m_notBefore.value(item.rowId) <= now) {
                    ready = &item;
                    break;
                }
                if (!waiting || m_notBefore.value(item.rowId) < m_notBefore.value(waiting->rowId))
                    waiting = &item;
            }
            if (ready) {
                doDownload(*ready);
                return true;
            }
            // The queue stays with this group and wakes at the earliest retry time among its
            // items.
            if (waiting) {
                wakeAt(m_notBefore.value(waiting->rowId));
                return false;
            }
            leaveGroup();
        }
        for (const qint64 groupId : listGroupIds()) {
            if (!groupSwitch(groupId))
                continue;
            const QList<DownloadItem> items = listGroupItems(groupId);
            // A group whose items have all used up their attempts is passed over, or it would be
            // chosen and left again without a start.
            if (std::all_of(items.cbegin(), items.cend(), [this](const DownloadItem &item) { return isExhausted(item.rowId); }))
                continue;
            {
                QMutexLocker locker(&m_lock);
                m_currentGroupId = groupId;
            }
            groupBecameCurrent(groupId);
            break;
        }
        if (currentGroupId() == 0)
            return false;
    }
    return false;
}

void DownloadQueue::wakeAt(qint64 nanoseconds)
{
    // Only one wake is pending at a time. When it fires, startDownload chooses anew and asks for
    // another if an item still has to wait.
    if (m_wakeScheduled)
        return;
    m_wakeScheduled = true;
    const qint64 delay = std::max<qint64>(0, nanoseconds - platform::MainClock::now());
    platform::MainClock::after(
        std::chrono::nanoseconds(delay),
        [this] {
            m_wakeScheduled = false;
            startDownload();
        },
        this);
}

void DownloadQueue::doDownload(const DownloadItem &item)
{
    ResumableTransfer::Request request;
    request.url = item.url;
    request.finalPath = finalPath(item);
    request.recordPath = recordPath(item);
    request.headers = requestHeaders();
    request.timeoutMs = m_timeoutMs;
    ResumableTransfer *task = m_session->downloadTask(request);
    if (!task)
        return; // the application is terminating
    {
        QMutexLocker locker(&m_lock);
        // Set before the task is resumed, so that suspending or removing the item finds it as the
        // running one.
        m_currentItem = item;
    }
    // The lambdas hold their own copy of the item, because the reference points into a list that
    // ends with chooseAndStart. An unknown total gives 0.0; 30 of 120 bytes gives 0.25.
    connect(task, &ResumableTransfer::progress, this, [this, item](qint64 received, qint64 total) {
        sendDownloadSignal(item, 0, total > 0 ? static_cast<double>(received) / static_cast<double>(total) : 0.0, {});
    });
    connect(task, &ResumableTransfer::finished, this,
            [this, item](int outcome, const QString &error) { handleCompletion(item, outcome, error); });
    task->resume();
}

void DownloadQueue::handleCompletion(const DownloadItem &item, int outcome, const QString &error)
{
    {
        QMutexLocker locker(&m_lock);
        // Cleared first, so that code reached from here no longer sees the item as running.
        m_currentItem.reset();
    }
    if (outcome == ResumableTransfer::Done) {
        m_failures.remove(item.rowId);
        m_notBefore.remove(item.rowId);
        forgetRow(item.rowId);
        {
            // The one change is known: the copy loses that item instead of being read
            // again from the store (a read that checks every queued file).
            QMutexLocker locker(&m_lock);
            if (m_items)
                m_items->removeIf([&item](const DownloadItem &queued) { return queued.rowId == item.rowId; });
        }
        QVariantMap extra;
        // What itemStored puts into extra travels with the success signal.
        itemStored(item, extra);
        sendDownloadSignal(item, 1, 1.0, {}, extra);
    } else {
        Log::error(QStringLiteral("download ERROR(%1):%2").arg(outcome).arg(error));
        // Only Failed counts as an attempt. Another outcome, such as a cancel, is still reported
        // with code -1 but sets no waiting time.
        if (outcome == ResumableTransfer::Failed) {
            const int failures = ++m_failures[item.rowId];
            // The delay doubles with each failure: a first delay of 2 s gives 2, 4 and 8 s after
            // failures 1, 2 and 3. The exponent stops at 10, a factor of 1024, which keeps the
            // shift in range.
            const auto delay = std::chrono::duration_cast<std::chrono::nanoseconds>(m_firstDelay)
                               * (1 << std::min(failures - 1, 10));
            m_notBefore[item.rowId] = platform::MainClock::now() + delay.count();
        }
        sendDownloadSignal(item, -1, 0.0, error.isEmpty() ? QStringLiteral("failed") : error);
    }
    startDownload();
}

void DownloadQueue::sendDownloadSignal(const DownloadItem &item, int code, double percent, const QString &error,
                                       const QVariantMap &extra)
{
    // The queue's own keys are inserted after extra and replace equal ones in it. Code 0 is
    // progress, 1 stored and -1 not stored.
    QVariantMap info = extra;
    info.insert(m_setup.recordKey, item.json);
    info.insert(QStringLiteral("percent"), percent);
    info.insert(QStringLiteral("code"), code);
    if (!error.isEmpty())
        info.insert(QStringLiteral("error"), error);
    {
        QMutexLocker locker(&m_lock);
        // Kept before sending, so a subscriber that calls currentDownloadInfo reads this same
        // event. The lock is released by then, so such a call does not block.
        m_currentInfo = info;
    }
    m_downloadSignal.sendNext(info);
}
