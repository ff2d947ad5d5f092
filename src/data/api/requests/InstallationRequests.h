#pragma once
// Requests of the installation rather than of the content: the server configuration,
// this installation's push switch, the device report and feedback. Every entry goes to
// the network; nothing is stored.

#include "data/api/requests/CatalogueHttpClient.h"

// GET /ioscfg: the server configuration (its "CacheSetting" feeds ApiCacheTimeService).
class ConfigGetClient : public CatalogueHttpClient {
public:
    ConfigGetClient();
    quint64 loadConfig();
};

// The push switch of this installation lives at /iospushsetting/<bundle id>/<IDFA>,
// both read from ApiContext each time, each one encoded segment.
class PushSettingClient : public CatalogueHttpClient {
public:
    QString constructingURL(const QVariantMap &parameters) const override;

protected:
    using CatalogueHttpClient::CatalogueHttpClient;
};

class PushSettingGetClient : public PushSettingClient {
public:
    PushSettingGetClient();
    quint64 loadPushSetting();
};

// PUT with {enablePush}.
class PushSettingPutClient : public PushSettingClient {
public:
    PushSettingPutClient();
    quint64 putPushSettting(bool enablePush);
};

// POST /user/deviceinfos: the device report the app shell builds.
class DeviceInfosPostClient : public CatalogueHttpClient {
public:
    DeviceInfosPostClient();
    quint64 sendbackInfo(const QVariantMap &parameters);
};

// POST /FeedBacks: `content` must not be empty.
class CreateFeedBackPostClient : public CatalogueHttpClient {
public:
    CreateFeedBackPostClient();
    quint64 createFeedBack(const QVariantMap &parameters);
};
