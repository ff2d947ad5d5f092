#pragma once
// The novel short comment form: a new short comment, or a reply to a short comment or a
// review. postCmt() sends the text exactly as given; the result comes on postSignal as
// {"code": 1, "msg": ""} when the service answered, or {"code": -1, "msg": text} with a
// message that is never empty. Answers to posts are never taken from a cache.
// Main thread only.

#include "comments/model/ShortCommentFormState.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QVariantMap>

#include <memory>

class NovelShortCmtPostClient;
class ReplyShortCmtPostClient;
class ReplyLongCmtPostClient;

class ShortCmtFormViewModel : public ShortCommentFormState, public HttpClientDelegate {
public:
    explicit ShortCmtFormViewModel(qint64 novelId);
    ~ShortCmtFormViewModel() override;

    qint64 novelId() const { return m_novelId; }
    platform::reactive::Signal<QVariantMap> postSignal() const { return m_post.signal(); }

    // By the mode; an unknown mode sends nothing.
    void postCmt(const QString &text);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    qint64 m_novelId = 0;
    platform::reactive::Subject<QVariantMap> m_post{QStringLiteral("ShortCmtFormViewModel postSignal")};
    std::unique_ptr<NovelShortCmtPostClient> m_novelShortCmtPostClient;
    std::unique_ptr<ReplyShortCmtPostClient> m_replyShortCmtPostClient;
    std::unique_ptr<ReplyLongCmtPostClient> m_replyLongCmtPostClient;
};
