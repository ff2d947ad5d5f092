/*
 * Sends a short comment or a reply through one of three clients, chosen by the mode held in the
 * base class, and turns each answer into a code and message on the post signal. Clients are made
 * on first use and report back to httpClient.
 */
#include "comments/model/ShortCmtFormViewModel.h"

#include "comments/model/CommentMessages.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/CommentRequests.h"

namespace {

template <class Client>
Client &madeFormClient(std::unique_ptr<Client> &slot, HttpClientDelegate *delegate)
{
    if (!slot) {
        slot = std::make_unique<Client>();
        slot->setDelegate(delegate);
    }
    return *slot;
}

} // namespace

ShortCmtFormViewModel::ShortCmtFormViewModel(qint64 novelId)
    : ShortCommentFormState(QStringLiteral("ShortCmtFormViewModel")), m_novelId(novelId)
{
}

ShortCmtFormViewModel::~ShortCmtFormViewModel() = default;

void ShortCmtFormViewModel::postCmt(const QString &text)
{
    const QVariantMap parameters{{QStringLiteral("content"), text}, {QStringLiteral("novelId"), m_novelId}};
    switch (cmtType()) {
    case kNewComment: madeFormClient(m_novelShortCmtPostClient, this).postCmt(parameters); break;
    case kReplyToShort: {
        QVariantMap reply = parameters;
        // A reply needs the id of its target, which replyCmt must have set together with the mode.
        reply.insert(QStringLiteral("cmtId"), cmtId());
        madeFormClient(m_replyShortCmtPostClient, this).replyCmt(reply);
        break;
    }
    case kReplyToLong: {
        QVariantMap reply = parameters;
        reply.insert(QStringLiteral("cmtId"), cmtId());
        madeFormClient(m_replyLongCmtPostClient, this).replyCmt(reply);
        break;
    }
    default: break;
    }
}

void ShortCmtFormViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    // The result does not depend on which form client answered, so one check covers all three.
    if (client != m_novelShortCmtPostClient.get() && client != m_replyShortCmtPostClient.get()
        && client != m_replyLongCmtPostClient.get())
        return;
    if (response.accepted(AnswerRule::NetworkEnvelope)) {
        // Cleared before the signal, so listeners already find the new-comment mode. After a
        // failure the target stays, and a retry replies to the same comment.
        clearReplyTarget();
        m_post.sendNext({{QStringLiteral("code"), 1}, {QStringLiteral("msg"), QString(QLatin1String(""))}});
        return;
    }
    m_post.sendNext({{QStringLiteral("code"), -1}, {QStringLiteral("msg"), CommentMessages::formFailure(response)}});
}
