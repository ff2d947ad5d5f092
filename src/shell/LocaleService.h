#pragma once
// The interface language. Every interface text is written in simplified Chinese;
// with the setting "is.tc" at 1 it is shown converted to traditional Chinese, and the
// same conversion serves chapter texts. Also picks the localisation folder ("Base"
// or "zh-Hant") for language-specific picture names and the web pages' base address.
// The language is read again on the notification "changeLanguage".

#include <QString>

#include <functional>
#include <memory>

class OpenCCService;

class LocaleService {
public:
    // The process's service, reading "is.tc" from the settings store.
    static LocaleService &sharedInstance();
    // Installs the process's service as the foundation's LocalStringHook (the
    // composition root, at start); the service is made by the first text converted.
    static void installHooks();

    // `languageSetting` answers the current value of "is.tc"; `resourcePath` is the
    // folder holding the localisation folders and the converter's files.
    LocaleService(std::function<qint64()> languageSetting, const QString &resourcePath);
    ~LocaleService();
    LocaleService(const LocaleService &) = delete;
    LocaleService &operator=(const LocaleService &) = delete;

    // The text in the interface language: converted while "is.tc" is not 0, else as
    // given; a null text stays null. Safe from any thread.
    QString localString(const QString &text) const;
    // The same for a long text (a chapter), handed to the converter in pieces of about
    // `pieceLength` UTF-16 units; a cut never falls between the halves of a surrogate
    // pair, and a piece the converter cannot take is kept as it was.
    QString localStringInPieces(const QString &text, int pieceLength = 50) const;
    bool isTC() const;
    qint64 tc() const;

    // The strings table `table` of the current localisation folder: the entry for
    // `key`, else `value` when not empty, else `key`; null when the folder is missing.
    QString stringForKey(const QString &key, const QString &table) const;
    QString stringForKey(const QString &key, const QString &value, const QString &table) const;
    // The picture name for the current language from the table "Image".
    QString imageLocalString(const QString &name) const;

    // Reads "is.tc" again and picks the localisation folder for it.
    void reloadBundle();
    // The folder in use; null when it is missing.
    QString bundlePath() const;

    // The service's web pages: "https://" + the content API's host + "/h5/ios", or
    // "/h5/ios/tc" in traditional Chinese.
    QString html5Url() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The text in the interface language of the process's service: what a screen shows of
// a fixed text or a server message.
QString localText(const QString &text);
