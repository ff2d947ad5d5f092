#pragma once
// Requests of private messages. Only the summary is stored; the three members that
// change messages drop the stored summary whenever they finish, whatever the outcome,
// before their delegate is called, so a summary reloaded from that callback comes from
// the network.

#include "data/api/requests/CatalogueHttpClient.h"

// GET /user/Messages: the summary, kept 600 s in the account store under "user_message".
class MessageGetClient : public CatalogueHttpClient {
public:
    MessageGetClient();
    quint64 loadMessagesOnRemote(bool onRemote);
    static void clearMessageCache();

    // The summary's conversations, one map each; an answer without a list has none.
    static QVariantList messagesOf(const HttpClientResponse &response);
    // How many of them hold unread messages ("isNew" true by NSDictionaryExtension's rule).
    static qint64 unreadCountOf(const HttpClientResponse &response);
};

// GET /user/Messages/{accountId}: one conversation.
class SomeBodyMessageGetClient : public CatalogueHttpClient {
public:
    SomeBodyMessageGetClient();
    quint64 loadAccountMessages(qint64 accountId);

    // The conversation's messages in the answer's order; an answer without a list has none.
    static QVariantList messagesOf(const HttpClientResponse &response);
};

// The members that change messages.
class MessageChangeClient : public CatalogueHttpClient {
public:
    void beforePerformFinishWithResponse(const HttpClientResponse &response) override;

protected:
    using CatalogueHttpClient::CatalogueHttpClient;
};

// POST /user/Messages: `content` and `toNickname` must not be empty.
class SentMessagesPostClient : public MessageChangeClient {
public:
    SentMessagesPostClient();
    quint64 sendMessage(const QString &content, const QString &toNickname);

    // The account the message went to ("toAccountId"); 0 when the answer names none
    // that reads as a positive number.
    static qint64 recipientOf(const HttpClientResponse &response);
};

// PUT /user/Messages/{accountId}: marks a conversation read.
class SetMessageReadPutClient : public MessageChangeClient {
public:
    SetMessageReadPutClient();
    quint64 readAccountMassage(qint64 accountId);
};

// DELETE /user/Messages/{accountId}.
class RemoveMessagesDeleteClient : public MessageChangeClient {
public:
    RemoveMessagesDeleteClient();
    quint64 removeAccountMessage(qint64 accountId);
};
