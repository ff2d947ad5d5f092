/*
 * Routes messages from a page through a hash of handlers. dispatch first brings the data into
 * object form, then picks the default handler or the named one.
 */
#include "shell/web/JsBridge.h"

#include "platform/Log.h"

void JsBridge::registerHandler(const QString &name, Handler handler)
{
    // A later handler under the same name replaces the earlier one.
    m_handlers.insert(name, std::move(handler));
}

void JsBridge::setDefaultHandler(Handler handler)
{
    m_defaultHandler = std::move(handler);
}

bool JsBridge::dispatch(const QString &name, const QVariant &data, const Respond &respond)
{
    // Missing or null data reaches the handler as an empty map.
    QVariantMap object;
    if (data.typeId() == QMetaType::QVariantMap) {
        object = data.toMap();
    } else if (data.isValid() && !data.isNull()) {
        Log::error(QStringLiteral("bridge message \"%1\" refused: its data is not an object").arg(name));
        return false;
    }
    // Handlers may answer without a check: calling an empty std::function would throw.
    const Respond answer = respond ? respond : Respond([](const QVariant &) {});
    if (name.isEmpty()) {
        if (!m_defaultHandler)
            return false;
        m_defaultHandler(object, answer);
        return true;
    }
    const auto handler = m_handlers.constFind(name);
    if (handler == m_handlers.constEnd()) {
        Log::info(QStringLiteral("bridge message for no handler: %1").arg(name));
        return false;
    }
    (*handler)(object, answer);
    return true;
}
