#pragma once
// Requests of the tablet private messages, the avatar upload, the monthly-ticket count
// and the tablet wallet records. Each request answers a cold signal (ApiSession); a
// count is sent only when it is 1 or more, a missing text as "".

#include "data/api/ApiSession.h"

#include <QByteArray>

class UserInterfaceService {
public:
    static UserInterfaceService &sharedInstance();

    // The count is the header "x-total-count" of the answer.
    ApiSession::Signal headUserTicketCount();
    // One JPEG file part "logo", named "logo.jpg"; the answer's data holds "avatar".
    ApiSession::Signal putUserAvatarToServer(const QByteArray &imageData);
    ApiSession::Signal getUserMessageListFromServer(qint64 curPage, qint64 pageCount);
    ApiSession::Signal postOtherUserMessageToServer(const QString &toNickname, const QString &content);
    ApiSession::Signal deleteUserMessageFromServer(qint64 accountId);
    ApiSession::Signal getRelationUserMessageListFromServer(qint64 accountId, qint64 curPage, qint64 pageCount);
    // Marks the thread with the account read.
    ApiSession::Signal putUserMessageFromServer(qint64 accountId);
    ApiSession::Signal getUserConsumesFromServercurPage(qint64 curPage, qint64 pageCount);
    // `kind` "iap" lists recharge orders; page 0 is sent.
    ApiSession::Signal getProductOrderFromServer(const QString &kind, qint64 curPage, qint64 pageCount);

private:
    UserInterfaceService() = default;
};
