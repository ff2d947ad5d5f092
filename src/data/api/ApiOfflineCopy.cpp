#include "data/api/ApiOfflineCopy.h"

#include "data/api/ApiVerdict.h"
#include "data/store/QKCache.h"
#include "foundation/values/NSDictionaryExtension.h"

#include <QRegularExpression>

namespace ApiOfflineCopy {

namespace {

const char *const kAccountPrefixes[] = {"/user", "/sessions", "/authors", "/secure"};

bool asksFor(const QVariantMap &parameters, const QString &expandItem)
{
    const QStringList items = NSDictionaryExtension::stringForKey(parameters, QStringLiteral("expand")).split(QLatin1Char(','));
    for (const QString &item : items) {
        if (item.trimmed().compare(expandItem, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool isAccountBound(const QString &path, const QVariantMap &parameters)
{
    for (const char *prefix : kAccountPrefixes) {
        if (path.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    }
    static const QRegularExpression chapter(QStringLiteral("^/chaps/"), QRegularExpression::CaseInsensitiveOption);
    if (chapter.match(path).hasMatch() && asksFor(parameters, QStringLiteral("content")))
        return true;
    if (NSDictionaryExtension::boolForKey(parameters, QStringLiteral("nofilter")))
        return true;
    static const QRegularExpression applys(QStringLiteral("^/novels/[^/]+/applys(/|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return applys.match(path).hasMatch();
}

bool belongsToSession(const QByteArray &method, const QString &path, const QVariantMap &parameters)
{
    const bool signIn = method != "DELETE" && path.startsWith(QLatin1String("/sessions"), Qt::CaseInsensitive);
    return !signIn && isAccountBound(path, parameters);
}

bool isFirstPage(const QVariantMap &parameters)
{
    return !parameters.contains(QStringLiteral("page"))
           || NSDictionaryExtension::intForKey(parameters, QStringLiteral("page")) <= 0;
}

bool qualifies(const QByteArray &method, const QString &path, const QVariantMap &parameters)
{
    return method == "GET" && isFirstPage(parameters) && !isAccountBound(path, parameters);
}

bool mayKeep(const QVariant &answer)
{
    return ApiVerdict::meets(AnswerRule::Envelope, ApiVerdict::Answer::ofBody(answer));
}

QString key(const QString &path, const QVariantMap &parameters)
{
    return QKCache::keyWithUrl(path, QStringLiteral("GET"), parameters);
}

} // namespace ApiOfflineCopy
