#pragma once
// What the analytics and share kits are configured with: the application's key and
// each social platform's id, secret and callback address. They belong to an
// installation, not to the program: read from Library/Preferences/sdk.json in the
// sandbox, every one empty unless given there. The kits work without them.
//   {"appKey": "...", "wechatAppId": "...", "wechatAppSecret": "...", "qqAppId": "...",
//    "qqAppKey": "...", "weiboAppKey": "...", "weiboAppSecret": "...",
//    "weiboRedirectUrl": "...", "facebookAppId": "...", "callbackUrl": "..."}

#include <QString>

struct SdkSettings {
    QString appKey;
    QString wechatAppId;
    QString wechatAppSecret;
    QString qqAppId;
    QString qqAppKey;
    QString weiboAppKey;
    QString weiboAppSecret;
    QString weiboRedirectUrl;
    QString facebookAppId;
    QString callbackUrl;

    static QString filePath();
    static SdkSettings load();
};
