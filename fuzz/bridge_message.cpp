// A message from a page's script as the bridge receives it, {"name", "data"} in JSON:
// the dispatch, the checked reading of ids and texts, the novel id in a detail path,
// and the trust and address rules applied to any text in it.

#include "FuzzSupport.h"

#include "shell/web/BridgeData.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageTrust.h"

#include <QJsonDocument>
#include <QUrl>

#include <cstddef>
#include <cstdint>

namespace {

void check(const QVariantMap &data)
{
    for (auto it = data.begin(); it != data.end(); ++it) {
        const auto id = BridgeData::idForKey(data, it.key());
        const auto text = BridgeData::textForKey(data, it.key());
        // A value is at most one of the two kinds, except a decimal text, which is both.
        if (id && text && it.value().typeId() != QMetaType::QString && !it.value().isNull())
            __builtin_trap();
        if (!text)
            continue;
        if (const auto novelId = BridgeData::novelIdFromBookUrl(*text); novelId && text->count(QLatin1Char('=')) != 1)
            __builtin_trap();
        const QUrl url(*text);
        if (WebPageTrust::isWebAddress(url) && url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
            __builtin_trap();
        if (WebPageTrust::allowsBridge(url) && !WebPageTrust::mayOpen(url))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    static bool configured = false;
    if (!configured) {
        WebPageTrust::addTrustedOrigin(QUrl(QStringLiteral("https://api.example.test")));
        configured = true;
    }
    const QVariantMap message = QJsonDocument::fromJson(fuzzsupport::bytes(data, size)).toVariant().toMap();
    JsBridge bridge;
    int answers = 0;
    bridge.setDefaultHandler([&](const QVariantMap &object, const JsBridge::Respond &respond) {
        check(object);
        respond(QString());
    });
    for (const char *name : {"showSimpleCmt", "readBook", "showBookDetail", "showCustomWeb", "doShare"})
        bridge.registerHandler(QLatin1String(name),
                               [](const QVariantMap &object, const JsBridge::Respond &) { check(object); });
    const QVariant payload = message.value(QStringLiteral("data"));
    const bool taken = bridge.dispatch(message.value(QStringLiteral("name")).toString(), payload,
                                       [&answers](const QVariant &) { ++answers; });
    // Data that is neither an object nor missing never reaches a handler.
    if (taken && payload.isValid() && !payload.isNull() && payload.typeId() != QMetaType::QVariantMap)
        __builtin_trap();
    if (answers > 1)
        __builtin_trap();
    return 0;
}
