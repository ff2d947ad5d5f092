#pragma once
// An object that runs blocks on its own thread, posted as events of our own. Unlike
// QMetaObject::invokeMethod, nothing of the block is written after the caller has handed
// it over (invokeMethod moves it into Qt's slot object afterwards), so the hand-off marks
// of ThreadHandOff.h hold and ThreadSanitizer sees the ordering.

#include <QObject>

#include <functional>

class QSemaphore;

namespace platform {

class BlockReceiver : public QObject {
public:
    using QObject::QObject;

    // Runs `block` on this object's thread after what is queued there. `done`, when given,
    // is released once the block has run, or when it is dropped unrun because the receiver
    // went first, so a caller waiting on it is always let go.
    void post(std::function<void()> block, QSemaphore *done = nullptr);
    // Runs `block` on this object's thread and waits for it; the caller sees what it wrote.
    // Never call it from this object's own thread.
    void run(const std::function<void()> &block);

protected:
    bool event(QEvent *event) override;
};

} // namespace platform
