/*
 * Sends the installation's own requests, each through loadForced with a constant endpoint. The
 * push clients share PushSettingClient, which lengthens the endpoint's path at call time, while
 * the other clients use their path as declared.
 */
#include "data/api/requests/InstallationRequests.h"

#include "data/api/ApiContext.h"
#include "data/api/ApiPath.h"

using namespace Catalogue;

namespace {

const Endpoint kConfig{.path = QStringLiteral("/ioscfg")};
// Only the start of the push address; constructingURL adds the two segments that pick out this
// installation.
const Endpoint kPushGet{.path = QStringLiteral("/iospushsetting")};
const Endpoint kPushPut{.verb = HttpRequestPut, .path = QStringLiteral("/iospushsetting")};
const Endpoint kDeviceInfos{.verb = HttpRequestPost, .path = QStringLiteral("/user/deviceinfos")};
const Endpoint kFeedBack{
    .verb = HttpRequestPost, .path = QStringLiteral("/FeedBacks"), .checks = {notEmpty(QStringLiteral("content"))}};

} // namespace

ConfigGetClient::ConfigGetClient() : CatalogueHttpClient(kConfig)
{
}

quint64 ConfigGetClient::loadConfig()
{
    return loadForced({});
}

QString PushSettingClient::constructingURL(const QVariantMap &parameters) const
{
    Q_UNUSED(parameters)
    const ApiContext &context = ApiContext::sharedInstance();
    const QString bundle = ApiPath::textSegment(context.appName());
    const QString idfa = ApiPath::textSegment(context.idfa());
    // One null segment is enough to give up the whole URL. Joining it anyway would leave an empty
    // segment and so a different address.
    if (bundle.isNull() || idfa.isNull())
        return {};
    // With the segments "app" and "X1", the base path /iospushsetting becomes
    // /iospushsetting/app/X1.
    return CatalogueHttpClient::constructingURL(parameters) + QLatin1Char('/') + bundle + QLatin1Char('/') + idfa;
}

PushSettingGetClient::PushSettingGetClient() : PushSettingClient(kPushGet)
{
}

quint64 PushSettingGetClient::loadPushSetting()
{
    return loadForced({});
}

PushSettingPutClient::PushSettingPutClient() : PushSettingClient(kPushPut)
{
}

quint64 PushSettingPutClient::putPushSettting(bool enablePush)
{
    // The map carries only the switch; which installation it belongs to is told by the URL.
    return loadForced({{QStringLiteral("enablePush"), enablePush}});
}

DeviceInfosPostClient::DeviceInfosPostClient() : CatalogueHttpClient(kDeviceInfos)
{
}

quint64 DeviceInfosPostClient::sendbackInfo(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

CreateFeedBackPostClient::CreateFeedBackPostClient() : CatalogueHttpClient(kFeedBack)
{
}

quint64 CreateFeedBackPostClient::createFeedBack(const QVariantMap &parameters)
{
    return loadForced(parameters);
}
