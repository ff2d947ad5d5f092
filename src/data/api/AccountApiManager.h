#pragma once
// The server session and the user's profile. The server keeps the signed-in state in
// the cookie of its login answer, which the shared session sends with every later
// request; nothing is stored here.
//
// After the answer, before the caller hears of it:
//   - a login answered with httpCode 200 asks for the device report and a reload of
//     the user (ApiHooks::sendbackDeviceInfo, ApiHooks::reloadUserInfo);
//   - a logout answered with httpCode 200 ends the local session;
//   - a profile edit answered with httpCode 200..205 reloads the user.
// Failures run none of these.

#include "data/api/BaseApiManager.h"

class AccountApiManager : public BaseApiManager, public ApiManagerProtocol {
public:
    static AccountApiManager &sharedInstance();

    static ApiSession::Signal loginWithUserName(const QString &userName, const QString &passWord);
    // A guest login by the device's advertising identifier.
    static ApiSession::Signal loginWithIdfa(const QString &idfa);
    // The site id names the platform: 0 Weibo, 1 QQ, 2 Facebook. In every login a
    // missing text is sent as "".
    static ApiSession::Signal loginWith3rdPlatform(const QString &token, const QString &uid, const QString &nickName,
                                                   qint64 siteId, const QString &email, const QString &avatar);
    static ApiSession::Signal logout();
    // Only the fields given (not null) are sent, so editing one keeps the other; a given
    // text of white space only is sent as "".
    static ApiSession::Signal putUserInfo(const QString &email, const QString &intro);

private:
    AccountApiManager();
};
