/*
 * Turns interface and chapter texts into the chosen language and finds the matching localisation
 * folder. The setting is read at construction and at each change notification, then kept as a
 * number and a loaded bundle, so text calls never query the settings store. Conversions go by the
 * number and load the converter on first need; table lookups take their own reference to the
 * bundle. Both may run on other threads during a reload, hence the atomic and the mutex.
 */
#include "shell/LocaleService.h"

#include "account/settings/SettingService.h"
#include "foundation/values/LocalStringHook.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "shell/OpenCCService.h"
#include "shell/SiteLinks.h"

#include <QDir>
#include <QMutex>

#include <atomic>
#include <mutex>

namespace {

const QString ChangeLanguage = QStringLiteral("changeLanguage");

} // namespace

struct LocaleService::Impl {
    std::function<qint64()> languageSetting;
    QString resourcePath;
    std::atomic<qint64> tc{0};
    mutable QMutex bundleMutex;
    std::shared_ptr<const platform::Bundle> bundle;
    mutable std::once_flag converterMade;
    mutable std::unique_ptr<OpenCCService> openCCService;

    Impl(std::function<qint64()> setting, const QString &resources)
        : languageSetting(std::move(setting)), resourcePath(resources)
    {
    }

    // OpenCC's dictionaries take a good part of a start to load and most readers never
    // ask for traditional texts: the converter is made by the first text to convert.
    const OpenCCService &converter() const
    {
        // Several threads may ask for the first conversion together: one builds the converter
        // while the others wait here, and all then share it. Type 0 selects simplified to
        // traditional.
        std::call_once(converterMade, [this] {
            openCCService = std::make_unique<OpenCCService>(0, QDir(resourcePath).filePath(QStringLiteral("opencc")));
        });
        return *openCCService;
    }

    std::shared_ptr<const platform::Bundle> currentBundle() const
    {
        // The returned copy keeps the bundle alive for the caller even if a reload replaces it
        // meanwhile.
        QMutexLocker lock(&bundleMutex);
        return bundle;
    }
};

LocaleService &LocaleService::sharedInstance()
{
    static LocaleService service([] { return SettingService::sharedInstance().integerForKey(QStringLiteral("is.tc")); },
                                 platform::Bundle::main().bundlePath());
    return service;
}

void LocaleService::installHooks()
{
    // The foundation shows its own texts through this hook, since it cannot see the shell.
    LocalStringHook::install(&localText);
}

LocaleService::LocaleService(std::function<qint64()> languageSetting, const QString &resourcePath)
    : d(std::make_unique<Impl>(std::move(languageSetting), resourcePath))
{
    // The first load is done directly, since the observer only hears of later changes.
    reloadBundle();
    platform::NotificationCenter::defaultCenter().addObserver(this, ChangeLanguage,
                                                              [this](const platform::Notification &) { reloadBundle(); });
}

LocaleService::~LocaleService()
{
    // The observer's callback holds a bare pointer to this object, so it must be gone before the
    // object is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void LocaleService::reloadBundle()
{
    const qint64 tc = d->languageSetting ? d->languageSetting() : 0;
    d->tc = tc;
    // Only 1 picks the traditional folder. A setting of 2 stays with Base and isTC() is false, yet
    // localString() still converts, as it tests for anything but 0.
    const QString folder = tc == 1 ? QStringLiteral("zh-Hant.lproj") : QStringLiteral("Base.lproj");
    auto bundle = platform::Bundle::atPath(QDir(d->resourcePath).filePath(folder));
    // The folder is opened before the lock is taken, so readers wait only for the pointer to
    // change.
    QMutexLocker lock(&d->bundleMutex);
    d->bundle = std::move(bundle);
}

QString LocaleService::bundlePath() const
{
    const auto bundle = d->currentBundle();
    return bundle ? bundle->bundlePath() : QString();
}

qint64 LocaleService::tc() const
{
    return d->tc;
}

bool LocaleService::isTC() const
{
    return d->tc == 1;
}

QString LocaleService::localString(const QString &text) const
{
    // Returning before converter() also spares simplified readers the loading of the dictionaries.
    if (d->tc == 0 || text.isNull())
        return text;
    return d->converter().convert(text);
}

QString LocaleService::localStringInPieces(const QString &text, int pieceLength) const
{
    if (d->tc == 0 || text.isNull())
        return text;
    // A length of 0 or less would never advance the loop below.
    pieceLength = qMax(pieceLength, 1);
    QString result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype pos = 0; pos < size;) {
        qsizetype length = qMin<qsizetype>(pieceLength, size - pos);
        const qsizetype cut = pos + length;
        // With pieces of 50 and a pair at 49 and 50, the piece shrinks to 49 units and the pair
        // opens the next one. A piece of 1 cannot shrink, so it grows to 2 and takes the whole
        // pair.
        if (cut < size && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
            length = length > 1 ? length - 1 : 2;
        result += d->converter().convert(text.mid(pos, length));
        pos += length;
    }
    return result;
}

QString LocaleService::stringForKey(const QString &key, const QString &table) const
{
    return stringForKey(key, QString(), table);
}

QString LocaleService::stringForKey(const QString &key, const QString &value, const QString &table) const
{
    const auto bundle = d->currentBundle();
    return bundle ? bundle->localizedString(key, value, table) : QString();
}

QString LocaleService::imageLocalString(const QString &name) const
{
    return stringForKey(name, QStringLiteral("Image"));
}

QString LocaleService::html5Url() const
{
    return QStringLiteral("https://") + SiteLinks::authority()
           + (isTC() ? QStringLiteral("/h5/ios/tc") : QStringLiteral("/h5/ios"));
}

QString localText(const QString &text)
{
    return LocaleService::sharedInstance().localString(text);
}
