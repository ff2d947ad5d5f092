#include "app/ScreenSettling.h"

#include "data/api/QKSessionManager.h"
#include "platform/Animation.h"
#include "platform/Dispatch.h"
#include "platform/ImageDownloader.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace app {

namespace {

bool requestsOnTheWire()
{
    QNetworkAccessManager *manager = QKSessionManager::sharedInstance().networkAccessManager();
    if (!manager)
        return false;
    const auto replies = manager->findChildren<QNetworkReply *>();
    return std::any_of(replies.begin(), replies.end(), [](const QNetworkReply *reply) { return reply->isRunning(); });
}

bool globalQueuesBusy()
{
    using platform::Dispatch::Priority;
    for (Priority priority : {Priority::Background, Priority::Low, Priority::Default, Priority::High}) {
        if (platform::Dispatch::globalPool(priority)->activeThreadCount() > 0)
            return true;
    }
    return false;
}

} // namespace

bool isBusy()
{
    return requestsOnTheWire() || platform::ImageDownloader::shared().running() > 0 || globalQueuesBusy()
           || platform::Animation::runningCount() > 0;
}

void whenSettled(std::chrono::milliseconds limit, std::function<void(bool settled)> then, std::chrono::milliseconds quiet)
{
    // Work hands over from one stage to the next through the main queue (an answer read on
    // a pool, its list reloaded on the main thread, its covers fetched, then decoded), so
    // a single idle look can fall between two stages: rest is idle for `quiet` in a row.
    constexpr int kLookEveryMs = 25;
    auto *poll = new QTimer;
    poll->setInterval(kLookEveryMs);
    auto started = std::make_shared<QElapsedTimer>();
    auto idleSince = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        if (isBusy())
            idleSince->invalidate();
        else if (!idleSince->isValid())
            idleSince->start();
        const bool settled = idleSince->isValid() && idleSince->elapsed() >= quiet.count();
        if (!settled && started->elapsed() < limit.count())
            return;
        poll->stop();
        poll->deleteLater();
        then(settled);
    });
    poll->start();
}

} // namespace app
