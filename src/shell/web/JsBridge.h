#pragma once
// The message bridge between a page's script and the application: a page sends a
// handler name, a data object and, optionally, a callback for the answer. Named
// handlers take the messages sent to them; a message without a name goes to the
// default handler. This half knows nothing of the web engine, so the handlers are
// driven by (name, data) alone in tests; WebView carries the messages from a page.
// Main thread only.

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

class JsBridge {
public:
    // Answers the page's callback; calling it when the page sent none does nothing.
    using Respond = std::function<void(const QVariant &answer)>;
    using Handler = std::function<void(const QVariantMap &data, const Respond &respond)>;

    void registerHandler(const QString &name, Handler handler);
    void setDefaultHandler(Handler handler);
    bool hasHandler(const QString &name) const { return m_handlers.contains(name); }
    QStringList handlerNames() const { return m_handlers.keys(); }

    // Hands one message to its handler. Data that is not an object (or null) is
    // refused, as is a name nobody registered; both are logged and answer nothing.
    // True when a handler took the message.
    bool dispatch(const QString &name, const QVariant &data, const Respond &respond = {});

private:
    QHash<QString, Handler> m_handlers;
    Handler m_defaultHandler;
};
