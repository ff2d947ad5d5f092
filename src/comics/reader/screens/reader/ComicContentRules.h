#pragma once
// What both content models do alike: the text of a failed list (the notice's message,
// else "加载正文出错") and the visit report, sent only for a signed-in user with a network.

#include <QString>
#include <QVariantMap>

class ComicsDetailModel;

namespace ComicContentRules {

QString failureText(const QVariantMap &userInfo);
void logFailure(const QVariantMap &userInfo);
void reportVisit(const ComicsDetailModel &comic, const QString &pathName, qint64 serialId);

} // namespace ComicContentRules
