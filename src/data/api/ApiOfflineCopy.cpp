/*
 * Decides which GET answers may be kept for offline reading, and which answers are tied to the
 * signed-in session. ApiSession asks qualifies both before it stores an answer and before it
 * serves a copy, and mayKeep only before storing. These are tests on method, path and parameters
 * alone, without state of their own.
 */
#include "data/api/ApiOfflineCopy.h"

#include "data/api/ApiVerdict.h"
#include "data/store/QKCache.h"
#include "foundation/values/NSDictionaryExtension.h"

namespace ApiOfflineCopy {

namespace {

// Matched as bare prefixes without a closing slash, so "/user" also covers "/users/5".
const char *const kAccountPrefixes[] = {"/user", "/sessions", "/authors", "/secure"};

bool asksFor(const QVariantMap &parameters, const QString &expandItem)
{
    // The expand value is a comma-separated list whose items are compared whole: "author, Content"
    // asks for "content", "contents" doesn't.
    const QStringList items = NSDictionaryExtension::stringForKey(parameters, QStringLiteral("expand")).split(QLatin1Char(','));
    for (const QString &item : items) {
        if (item.trimmed().compare(expandItem, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// "/novels/<id>/applys", alone or followed by "/...", in any case.
bool isApplyPath(const QString &path)
{
    const QLatin1String novels("/novels/");
    const QLatin1String applys("/applys");
    if (!path.startsWith(novels, Qt::CaseInsensitive))
        return false;
    // For "/novels/12/applys" the search starts at 8 and finds the slash at 10; "/applys" has 7
    // characters, so end is 17, the path's full length. An empty id puts the slash at 8 and no
    // slash gives -1, and both are turned down next.
    const qsizetype slash = path.indexOf(QLatin1Char('/'), novels.size());
    if (slash <= novels.size() || !QStringView(path).mid(slash).startsWith(applys, Qt::CaseInsensitive))
        return false;
    const qsizetype end = slash + applys.size();
    // Without this check "/novels/12/applysX" would match too. The startsWith above ensures that
    // end is at most the path's size, so at(end) stays in range.
    return end == path.size() || path.at(end) == QLatin1Char('/');
}

} // namespace

bool isAccountBound(const QString &path, const QVariantMap &parameters)
{
    for (const char *prefix : kAccountPrefixes) {
        if (path.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    }
    if (path.startsWith(QLatin1String("/chaps/"), Qt::CaseInsensitive) && asksFor(parameters, QStringLiteral("content")))
        return true;
    if (NSDictionaryExtension::boolForKey(parameters, QStringLiteral("nofilter")))
        return true;
    return isApplyPath(path);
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
    // The method is fixed to GET so that storing and looking up build the same key.
    return QKCache::keyWithUrl(path, QStringLiteral("GET"), parameters);
}

} // namespace ApiOfflineCopy
