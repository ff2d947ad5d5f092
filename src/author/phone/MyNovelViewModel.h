#pragma once
// The signed-in author's own novels, as the service's dictionaries in its order (each
// with "novelId", "novelName", "novelCover", "viewTimes" and "expand" holding "ticket"
// and "applyStatus").
//
// A new model shows the list kept from the last load at once (the long-term copy, else
// the two-hour copy) and asks the service only when neither is kept. The copies belong
// to the account that loaded them: another account on the device never sees them.
//
// Each load reports on "MyNovelViewModel loadSignal" as {"type": 0, "code": 1 or -1,
// "msg": text, never null}; a new load cancels the one in flight, so only the last one
// reports. Main thread only.

#include "platform/Lifetime.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

class MyNovelViewModel {
public:
    static inline const QString kLongTermCacheKey = QStringLiteral("my_novel_list_long_term_cache_key");
    static inline const QString kCacheKey = QStringLiteral("my_novel_list_cache_key");
    static constexpr double kCacheSeconds = 7200;

    MyNovelViewModel();
    ~MyNovelViewModel();
    MyNovelViewModel(const MyNovelViewModel &) = delete;
    MyNovelViewModel &operator=(const MyNovelViewModel &) = delete;

    platform::reactive::Signal<QVariantMap> loadSignal() const { return m_loadSignal.signal(); }
    const QVariantList &novelList() const { return m_novelList; }

    // Removes both copies of the account signed in now (its sign-out calls it while the
    // account is still the current one).
    static void clearDataWhenLogout();

    // The two-hour copy, or the service when there is none.
    void loadMyNovel();
    // Always the service.
    void reloadMyNovel();
    void sendSignal(qint64 type, qint64 code, const QString &msg);

    // A cache key of the account's own: the key, "_" and the account id.
    static QString accountKey(const QString &key, qint64 accountId);

private:
    platform::reactive::Subject<QVariantMap> m_loadSignal{QStringLiteral("MyNovelViewModel loadSignal")};
    QVariantList m_novelList;
    platform::reactive::Disposable m_loadMyNovelDisposable;
    platform::Lifetime m_lifetime;
};
