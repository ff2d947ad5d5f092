#pragma once
// The chapters of one album as the player header sees them: answered from a one-day
// cache of the album's chapter list ("audio_list_<albumId>" in the album API manager's
// object cache) and from the service when that is empty or on reload. Results on
// loadSignal: {"code": 1} whenever the list was replaced, {"code": -1, "msg": text}
// when the request failed (the list then stays). Main thread.

#include "audio/AlbumRecords.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QList>
#include <QVariantMap>

class AudioListViewModel {
public:
    static constexpr double kCacheSeconds = 86400;
    static QString cacheKey(qint64 albumId);

    // Loads at once.
    explicit AudioListViewModel(qint64 albumId);
    ~AudioListViewModel();
    AudioListViewModel(const AudioListViewModel &) = delete;
    AudioListViewModel &operator=(const AudioListViewModel &) = delete;

    qint64 albumId() const { return m_albumId; }
    const QList<Audio> &audioList() const { return m_audioList; }
    platform::reactive::Signal<QVariantMap> loadSignal() const { return m_loadSignal.signal(); }

    void load();
    void reload();

private:
    bool answerFromCache();
    void request();
    void replaceList(const QVariantList &chapters);

    qint64 m_albumId;
    QList<Audio> m_audioList;
    platform::reactive::Subject<QVariantMap> m_loadSignal{QStringLiteral("AudioListViewModel loadSignal")};
    platform::reactive::Disposable m_loadAudioListDisposable;
};
