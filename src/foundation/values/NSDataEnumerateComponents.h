#pragma once

#include <QByteArrayView>

#include <functional>

namespace NSDataEnumerateComponents {

// Hands `block` each piece up to and including the next separator (last = false),
// then the rest, possibly empty (last = true); the block always runs at least once.
// An empty separator hands the whole data over as the last piece.
void obj_enumerateComponentsSeparatedBy(QByteArrayView data, QByteArrayView separator,
                                        const std::function<void(QByteArrayView piece, bool last)> &block);

} // namespace NSDataEnumerateComponents
