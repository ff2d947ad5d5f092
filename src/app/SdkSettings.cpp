/*
 * Reads the kits' settings from one JSON file, opened afresh on each load; a file that is missing
 * or holds no JSON object gives ten empty strings.
 */
#include "app/SdkSettings.h"

#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

QString SdkSettings::filePath()
{
    return QDir(platform::Sandbox::preferencesPath()).filePath(QStringLiteral("sdk.json"));
}

SdkSettings SdkSettings::load()
{
    QJsonObject object;
    QFile file(filePath());
    if (file.open(QIODevice::ReadOnly))
        object = QJsonDocument::fromJson(file.readAll()).object();
    auto text = [&](const char *key) { return object.value(QLatin1String(key)).toString(); };
    // Filled by position, so this order must follow the field declarations.
    return {text("appKey"),        text("wechatAppId"), text("wechatAppSecret"), text("qqAppId"),
            text("qqAppKey"),      text("weiboAppKey"), text("weiboAppSecret"),  text("weiboRedirectUrl"),
            text("facebookAppId"), text("callbackUrl")};
}
