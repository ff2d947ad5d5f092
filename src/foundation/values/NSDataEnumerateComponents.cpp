#include "foundation/values/NSDataEnumerateComponents.h"

namespace NSDataEnumerateComponents {

void obj_enumerateComponentsSeparatedBy(QByteArrayView data, QByteArrayView separator,
                                        const std::function<void(QByteArrayView piece, bool last)> &block)
{
    qsizetype offset = 0;
    if (!separator.isEmpty()) {
        for (qsizetype found = data.indexOf(separator, offset); found >= 0; found = data.indexOf(separator, offset)) {
            const qsizetype end = found + separator.size();
            block(data.sliced(offset, end - offset), false);
            offset = end;
        }
    }
    block(data.sliced(offset), true);
}

} // namespace NSDataEnumerateComponents
