#pragma once
// The comment dictionary of a comment or reply the signed-in reader has just posted,
// shown before the service lists it: the reader's name, picture, role and VIP level,
// the text, no replies, and the device's time.

#include <QString>
#include <QVariantMap>

namespace PostedComment {

QVariantMap make(qint64 commentId, qint64 novelId, const QString &content);

} // namespace PostedComment
