#include "foundation/values/DeallocHandler.h"

#include <QObject>

#include <memory>

DeallocHandler::DeallocHandler(std::function<void()> block) : m_theBlock(std::move(block))
{
}

DeallocHandler::~DeallocHandler()
{
    if (const std::function<void()> block = theBlock())
        block();
}

std::function<void()> DeallocHandler::theBlock() const
{
    QMutexLocker locker(&m_mutex);
    return m_theBlock;
}

void DeallocHandler::setTheBlock(std::function<void()> block)
{
    QMutexLocker locker(&m_mutex);
    m_theBlock = std::move(block);
}

namespace NSObjectDeallocBlock {

void addDeallocBlock(QObject *object, std::function<void()> block)
{
    if (!object)
        return;
    // The connection owns the handler; destruction of the object lets it go, which runs the block.
    auto handler = std::make_shared<DeallocHandler>(std::move(block));
    QObject::connect(object, &QObject::destroyed, [handler]() mutable { handler.reset(); });
}

} // namespace NSObjectDeallocBlock
