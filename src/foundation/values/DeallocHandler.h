#pragma once
// A callback that runs when an object is destroyed, on whichever thread destroys it.

#include <QMutex>

#include <functional>

class QObject;

class DeallocHandler {
public:
    explicit DeallocHandler(std::function<void()> block = {});
    // Runs the block, when one is set.
    ~DeallocHandler();
    DeallocHandler(const DeallocHandler &) = delete;
    DeallocHandler &operator=(const DeallocHandler &) = delete;

    std::function<void()> theBlock() const;
    void setTheBlock(std::function<void()> block);

private:
    mutable QMutex m_mutex;
    std::function<void()> m_theBlock;
};

namespace NSObjectDeallocBlock {

// Runs `block` exactly once when `object` is destroyed, after the callbacks added
// before it. Adding callbacks to one object from several threads at once is not supported.
void addDeallocBlock(QObject *object, std::function<void()> block);

} // namespace NSObjectDeallocBlock
