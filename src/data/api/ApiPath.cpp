/*
 * Builds path pieces from ids and texts, and fills "{key}" patterns with integers from a parameter
 * map.
 */
#include "data/api/ApiPath.h"

#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/NSStringExtension.h"

namespace ApiPath {

QString idSegment(const QVariantMap &parameters, const QString &key)
{
    return QString::number(NSDictionaryExtension::intForKey(parameters, key));
}

QString textSegment(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String(".."))
        return {};
    return NSStringExtension::urlEncode(text);
}

QString withIds(const QString &pattern, const QVariantMap &parameters)
{
    QString path;
    path.reserve(pattern.size() + 16);
    qsizetype at = 0;
    while (at < pattern.size()) {
        // For "/novels/{id}/applys" with id 12, open is 8 and close is 11: "/novels/" is copied,
        // then "12", and at becomes 12. The next pass finds no brace and copies "/applys".
        const qsizetype open = pattern.indexOf(QLatin1Char('{'), at);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(QLatin1Char('}'), open);
        // With no complete "{key}" left, the rest is copied unchanged, a lone "{" included.
        if (close < 0) {
            path += QStringView(pattern).mid(at);
            break;
        }
        path += QStringView(pattern).mid(at, open - at);
        path += idSegment(parameters, pattern.mid(open + 1, close - open - 1));
        at = close + 1;
    }
    return path;
}

} // namespace ApiPath
