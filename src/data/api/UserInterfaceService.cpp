/*
 * Builds the requests for private messages, avatar, ticket count and wallet records. Each method
 * only picks a verb, a path and parameters and returns the signal that ApiSession makes of them,
 * so the answer reaches whoever subscribes. The shared object carries no state between calls, and
 * the methods can be used in any order.
 */
#include "data/api/UserInterfaceService.h"

#include "data/api/ApiParams.h"
#include "data/api/MultipartFormData.h"

UserInterfaceService &UserInterfaceService::sharedInstance()
{
    // Created on the first call and not deleted, so the reference stays valid even while static
    // objects are being destroyed at exit.
    static UserInterfaceService *instance = new UserInterfaceService;
    return *instance;
}

ApiSession::Signal UserInterfaceService::headUserTicketCount()
{
    return ApiSession::signalHEAD(QStringLiteral("/user/tickets"));
}

ApiSession::Signal UserInterfaceService::putUserAvatarToServer(const QByteArray &imageData)
{
    // The form is filled by a callback, so the bytes are captured by value: the caller's array may
    // be gone when it runs. QByteArray shares its data, which keeps the copy cheap.
    return ApiSession::signalPUT(QStringLiteral("/user/Avatar"), {}, [imageData](MultipartFormData &form) {
        form.appendPartWithFileData(imageData, QStringLiteral("logo"), QStringLiteral("logo.jpg"),
                                    QStringLiteral("image/jpeg"));
    });
}

ApiSession::Signal UserInterfaceService::getUserMessageListFromServer(qint64 curPage, qint64 pageCount)
{
    return ApiSession::signalGET(QStringLiteral("/user/Messages"), ApiParams::countedPage(curPage, pageCount));
}

ApiSession::Signal UserInterfaceService::postOtherUserMessageToServer(const QString &toNickname, const QString &content)
{
    return ApiSession::signalPOST(QStringLiteral("/user/Messages"),
                                  {{QStringLiteral("toNickname"), ApiParams::orEmpty(toNickname)},
                                   {QStringLiteral("content"), ApiParams::orEmpty(content)}});
}

ApiSession::Signal UserInterfaceService::deleteUserMessageFromServer(qint64 accountId)
{
    // Deleting, reading and marking a thread use this same path; the verb alone tells them apart.
    return ApiSession::signalDELETE(ApiParams::path("/user/Messages/%1", accountId));
}

ApiSession::Signal UserInterfaceService::getRelationUserMessageListFromServer(qint64 accountId, qint64 curPage,
                                                                              qint64 pageCount)
{
    return ApiSession::signalGET(ApiParams::path("/user/Messages/%1", accountId), ApiParams::countedPage(curPage, pageCount));
}

ApiSession::Signal UserInterfaceService::putUserMessageFromServer(qint64 accountId)
{
    return ApiSession::signalPUT(ApiParams::path("/user/Messages/%1", accountId));
}

ApiSession::Signal UserInterfaceService::getUserConsumesFromServercurPage(qint64 curPage, qint64 pageCount)
{
    return ApiSession::signalGET(QStringLiteral("/user/consumes"), ApiParams::countedPage(curPage, pageCount));
}

ApiSession::Signal UserInterfaceService::getProductOrderFromServer(const QString &kind, qint64 curPage, qint64 pageCount)
{
    // Passing 0 makes countedPage() leave the page out, so that the test below can decide on it:
    // curPage 0 is sent as page 0, while -1 sends no page.
    QVariantMap parameters = ApiParams::countedPage(0, pageCount);
    if (curPage >= 0)
        parameters.insert(QStringLiteral("page"), curPage);
    return ApiSession::signalGET(ApiParams::pathWithText(QStringLiteral("/user/"), kind, QStringLiteral("/Orders")),
                                 parameters);
}
