#pragma once
// What both settings pages (the phone page and the tablet panel) do with their
// switches and the cache: the language and picture switches are stored at once (the
// language one announces "changeLanguage"); the update-notice switch is sent to the
// service first and stored, as sent, only once the service took it; clearing the cache
// empties it and measures it again. Main thread.

#include "data/api/HttpClientProtocol.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class PushSettingPutClient;

class SettingViewModel : public HttpClientDelegate {
public:
    static const QString kIsTc;
    static const QString kWifiPictures;
    static const QString kUpdateNotices;

    // Told once the service answered: the server's message when it refused (null when
    // it gave none), null after a success.
    using PushDone = std::function<void(const QString &refusal)>;

    SettingViewModel();
    ~SettingViewModel() override;
    SettingViewModel(const SettingViewModel &) = delete;
    SettingViewModel &operator=(const SettingViewModel &) = delete;

    static bool isOn(const QString &key);
    static void setTraditionalChinese(bool on);
    static void setPicturesOnlyViaWifi(bool on);
    // A later call replaces the earlier one's `done`.
    void savePushSetting(bool enable, PushDone done);
    // Where "给青柚书评分" leads: the configured page ("rateUsUrl"), else the service's
    // own web page; empty when neither is a web address.
    static QUrl rateUsAddress();
    // Opens that page in the system's browser.
    static void rateUs();
    static QString cacheSize();
    static void clearCache();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    std::unique_ptr<PushSettingPutClient> m_pushSettingPutClient;
    PushDone m_pushDone;
};
