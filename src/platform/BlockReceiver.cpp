#include "platform/BlockReceiver.h"

#include "platform/ThreadHandOff.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSemaphore>

namespace platform {

namespace {

class BlockEvent final : public QEvent {
public:
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    BlockEvent(std::function<void()> block, QSemaphore *done) : QEvent(eventType()), block(std::move(block)), done(done) {}
    // Also when the event is dropped undelivered (its receiver deleted at exit): it was
    // made on the posting thread, so it is taken over before it is read.
    ~BlockEvent() override
    {
        ThreadHandOff::takeOver(this);
        if (done) {
            ThreadHandOff::handOver(done);
            done->release();
        }
    }

    std::function<void()> block;
    QSemaphore *done;
};

} // namespace

void BlockReceiver::post(std::function<void()> block, QSemaphore *done)
{
    auto *event = new BlockEvent(std::move(block), done);
    // The event is complete here; from now on only Qt's own code moves it.
    ThreadHandOff::handOver(event);
    QCoreApplication::postEvent(this, event);
}

void BlockReceiver::run(const std::function<void()> &block)
{
    QSemaphore done;
    post([&block] { block(); }, &done);
    done.acquire();
    ThreadHandOff::takeOver(&done);
}

bool BlockReceiver::event(QEvent *event)
{
    if (event->type() != BlockEvent::eventType())
        return QObject::event(event);
    auto *posted = static_cast<BlockEvent *>(event);
    ThreadHandOff::takeOver(posted);
    posted->block();
    return true;
}

} // namespace platform
