/*
 * Each call makes a new QUuid and keeps no state.
 */
#include "foundation/values/NSStringZRUUID.h"

#include <QUuid>

namespace NSStringZRUUID {

QString stringUUID()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace NSStringZRUUID
