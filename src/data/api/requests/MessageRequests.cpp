/*
 * Reads, sends, marks and deletes private messages, and keeps the stored summary from outliving a
 * change. Clients that change something derive from MessageChangeClient, whose finish hook removes
 * the summary from the account cache. The static helpers read values out of a response and need no
 * client object.
 */
#include "data/api/requests/MessageRequests.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "foundation/values/NSDictionaryExtension.h"

#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

using namespace Catalogue;

namespace {

const QString kAccountId = QStringLiteral("accountId");
const QString kSummaryKey = QStringLiteral("user_message");

// The fixed key ignores parameters, so there is one summary entry per account store.
// clearMessageCache removes by the same kSummaryKey; a different key here would leave an old
// summary in place after a change.
const Endpoint kSummary{.path = QStringLiteral("/user/Messages"),
                        .store = Store::Account,
                        .cacheWhen = CacheWhen::Always,
                        .lifetimeRule = Lifetime::Fixed,
                        .lifetime = 600,
                        .fixedKey = kSummaryKey,
                        .cachePolicy = 3};
const Endpoint kConversation{.path = QStringLiteral("/user/Messages/{accountId}"), .checks = {nonNegative(kAccountId)}};
const Endpoint kSend{.verb = HttpRequestPost,
                     .path = QStringLiteral("/user/Messages"),
                     .checks = {notEmpty(QStringLiteral("toNickname")), notEmpty(QStringLiteral("content"))}};
const Endpoint kRead{
    .verb = HttpRequestPut, .path = QStringLiteral("/user/Messages/{accountId}"), .checks = {nonNegative(kAccountId)}};
const Endpoint kRemove{
    .verb = HttpRequestDelete, .path = QStringLiteral("/user/Messages/{accountId}"), .checks = {nonNegative(kAccountId)}};

QVariantList messageRequestsListOf(const HttpClientResponse &response)
{
    // Data that is missing or is not a list becomes an empty list, so callers can loop without a
    // test.
    return ApiEnvelope::data(response).toList();
}

} // namespace

MessageGetClient::MessageGetClient() : CatalogueHttpClient(kSummary)
{
}

QVariantList MessageGetClient::messagesOf(const HttpClientResponse &response)
{
    return messageRequestsListOf(response);
}

qint64 MessageGetClient::unreadCountOf(const HttpClientResponse &response)
{
    qint64 unread = 0;
    // Counts conversations, not single messages: three maps with isNew true, false, true give 2.
    for (const QVariant &message : messageRequestsListOf(response)) {
        if (NSDictionaryExtension::boolForKey(message.toMap(), QStringLiteral("isNew")))
            ++unread;
    }
    return unread;
}

quint64 MessageGetClient::loadMessagesOnRemote(bool onRemote)
{
    return loadDataWith({}, onRemote);
}

void MessageGetClient::clearMessageCache()
{
    // Must name the same cache as Store::Account in kSummary; moving the endpoint to another store
    // means changing this line too.
    QKCache::accountCache().removeObjectForKey(kSummaryKey);
}

SomeBodyMessageGetClient::SomeBodyMessageGetClient() : CatalogueHttpClient(kConversation)
{
}

QVariantList SomeBodyMessageGetClient::messagesOf(const HttpClientResponse &response)
{
    return messageRequestsListOf(response);
}

quint64 SomeBodyMessageGetClient::loadAccountMessages(qint64 accountId)
{
    return loadForced({{kAccountId, accountId}});
}

void MessageChangeClient::beforePerformFinishWithResponse(const HttpClientResponse &response)
{
    // The base class does its own finishing work first, and an override further down must keep
    // this call. The removal comes last, so it also covers anything the base step may have done to
    // the stored summary.
    CatalogueHttpClient::beforePerformFinishWithResponse(response);
    MessageGetClient::clearMessageCache();
}

SentMessagesPostClient::SentMessagesPostClient() : MessageChangeClient(kSend)
{
}

qint64 SentMessagesPostClient::recipientOf(const HttpClientResponse &response)
{
    bool known = false;
    const qint64 toAccountId = ApiEnvelope::data(response).toMap().value(QStringLiteral("toAccountId")).toLongLong(&known);
    // toLongLong sets known to false when the value is missing or not a number. So "17" gives 17,
    // while "abc" and -5 both give 0, and a caller needs to test for 0 only.
    return known && toAccountId > 0 ? toAccountId : 0;
}

quint64 SentMessagesPostClient::sendMessage(const QString &content, const QString &toNickname)
{
    return loadForced({{QStringLiteral("content"), content}, {QStringLiteral("toNickname"), toNickname}});
}

SetMessageReadPutClient::SetMessageReadPutClient() : MessageChangeClient(kRead)
{
}

quint64 SetMessageReadPutClient::readAccountMassage(qint64 accountId)
{
    return loadForced({{kAccountId, accountId}});
}

RemoveMessagesDeleteClient::RemoveMessagesDeleteClient() : MessageChangeClient(kRemove)
{
}

quint64 RemoveMessagesDeleteClient::removeAccountMessage(qint64 accountId)
{
    return loadForced({{kAccountId, accountId}});
}
