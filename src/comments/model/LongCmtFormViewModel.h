#pragma once
// The novel review form: a title, a text and a score. The result comes on postSignal as
// {"code": 1, "msg": ""} when the service answered, or {"code": -1, "msg": text} with a
// message that is never empty. Main thread only.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"

#include <QVariantMap>

#include <memory>

class NovelLongCmtPostClient;

class LongCmtFormViewModel : public HttpClientDelegate {
public:
    explicit LongCmtFormViewModel(qint64 novelId);
    ~LongCmtFormViewModel() override;

    qint64 novelId() const { return m_novelId; }
    const platform::reactive::Property<bool> &longCmtFormOpen() const { return m_open; }
    platform::reactive::Signal<QVariantMap> postSignal() const { return m_post.signal(); }

    void openLongCmtForm() { m_open.setValue(true); }
    void closeLongCmtForm() { m_open.setValue(false); }
    void postComment(const QString &title, const QString &content, qint64 score);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    qint64 m_novelId = 0;
    platform::reactive::Property<bool> m_open{false, QStringLiteral("LongCmtFormViewModel longCmtFormOpen")};
    platform::reactive::Subject<QVariantMap> m_post{QStringLiteral("LongCmtFormViewModel postSignal")};
    std::unique_ptr<NovelLongCmtPostClient> m_novelLongCmtPostClient;
};
