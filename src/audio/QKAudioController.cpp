#include "audio/QKAudioController.h"

#include "audio/media/AudioSession.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"

#include <chrono>

QKAudioStreamProxy::QKAudioStreamProxy(QKAudioController *controller, std::shared_ptr<QKPlaylistItem> item)
    : m_controller(controller), m_item(std::move(item))
{
}

QKAudioStreamProxy::~QKAudioStreamProxy()
{
    deactivate();
}

AudioStream *QKAudioStreamProxy::audioStream()
{
    if (!m_stream) {
        m_stream = m_controller->makeStream();
        if (m_controller->m_needToSetVolume)
            m_stream->setVolume(m_controller->m_outputVolume);
        if (m_item) {
            const QUrl url = m_item->playAudioUrl();
            if (!url.isEmpty())
                m_stream->setUrl(url);
        }
    }
    return m_stream.get();
}

void QKAudioStreamProxy::deactivate()
{
    if (!m_stream)
        return;
    AudioStream *stream = m_stream.release();
    stream->setOnStateChange({});
    stream->setOnFailure({});
    stream->setOnMetaDataAvailable({});
    stream->stop();
    // Its own state report may still be on the stack.
    stream->deleteLater();
}

QKAudioController::QKAudioController(AudioStreamFactory factory) : m_factory(std::move(factory))
{
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kAudioStreamStateChangeNotification, [this](const platform::Notification &notification) {
            streamStateChanged(notification.sender,
                               static_cast<AudioStreamState>(notification.userInfo.value(QStringLiteral("state")).toInt()));
        });
}

QKAudioController::~QKAudioController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_streams.clear();
    AudioSession::sharedInstance().setActive(false);
}

std::unique_ptr<AudioStream> QKAudioController::makeStream()
{
    AudioStreamConfiguration configuration = m_configuration;
    configuration.automaticAudioSessionHandlingEnabled = false;
    return m_factory(configuration);
}

void QKAudioController::addItem(std::shared_ptr<QKPlaylistItem> item)
{
    if (!item)
        return;
    m_playlistItems.append(item);
    m_streams.append(std::make_shared<QKAudioStreamProxy>(this, item));
    m_readyToPlay = true;
}

void QKAudioController::addItems(const QList<std::shared_ptr<QKPlaylistItem>> &items)
{
    if (items.isEmpty())
        return;
    for (const auto &item : items) {
        if (!item)
            continue;
        m_playlistItems.append(item);
        m_streams.append(std::make_shared<QKAudioStreamProxy>(this, item));
    }
    m_readyToPlay = true;
}

void QKAudioController::deactivateAllExceptCurrent()
{
    for (qsizetype i = 0; i < m_streams.size(); ++i) {
        if (i != m_currentIndex)
            m_streams[i]->deactivate();
    }
}

void QKAudioController::playItemAtIndex(qsizetype index)
{
    if (m_playlistItems.isEmpty() || index < 0 || index >= m_playlistItems.size())
        return;
    if (AudioStream *stream = activeStream())
        stream->stop();
    m_currentIndex = index;
    m_readyToPlay = true;
    deactivateAllExceptCurrent();
    play();
}

void QKAudioController::giveCallbacks(AudioStream *stream)
{
    if (m_onStateChange)
        stream->setOnStateChange(m_onStateChange);
    if (m_onFailure)
        stream->setOnFailure(m_onFailure);
    if (m_onMetaData)
        stream->setOnMetaDataAvailable(m_onMetaData);
}

void QKAudioController::play()
{
    if (!m_readyToPlay) {
        platform::NotificationCenter::defaultCenter().post(
            kAudioStreamStateChangeNotification, this,
            {{QStringLiteral("state"), static_cast<int>(AudioStreamState::RetrievingURL)}});
        const AudioStream::StateCallback callback = m_onStateChange;
        platform::MainClock::after(std::chrono::nanoseconds(0), [callback] {
            if (callback)
                callback(AudioStreamState::RetrievingURL);
        });
        return;
    }
    AudioStream *stream = audioStream();
    if (!m_playlistItems.isEmpty())
        stream->setUrl(m_playlistItems.at(m_currentIndex)->playAudioUrl());
    else
        stream->setUrl(m_url);
    giveCallbacks(stream);
    stream->play();
}

void QKAudioController::pause()
{
    audioStream()->pause();
}

void QKAudioController::resume()
{
    AudioStream *stream = audioStream();
    if (stream->state() == AudioStreamState::Paused)
        stream->play();
}

void QKAudioController::stop()
{
    if (!m_streams.isEmpty())
        audioStream()->stop();
}

void QKAudioController::terminate()
{
    stop();
    m_playlistItems.clear();
    m_streams.clear();
    m_currentIndex = 0;
}

void QKAudioController::playNextItem()
{
    if (!hasNextItem())
        return;
    stop();
    deactivateAllExceptCurrent();
    ++m_currentIndex;
    play();
}

void QKAudioController::playPreviousItem()
{
    if (!hasPreviousItem())
        return;
    stop();
    deactivateAllExceptCurrent();
    --m_currentIndex;
    play();
}

void QKAudioController::playFromPlaylist(const QList<std::shared_ptr<QKPlaylistItem>> &items, qsizetype itemIndex)
{
    stop();
    m_playlistItems.clear();
    m_streams.clear();
    for (const auto &item : items) {
        if (!item)
            continue;
        m_playlistItems.append(item);
        m_streams.append(std::make_shared<QKAudioStreamProxy>(this, item));
    }
    m_currentIndex = 0;
    playItemAtIndex(itemIndex);
}

void QKAudioController::playItem(std::shared_ptr<QKPlaylistItem> item)
{
    playFromPlaylist({std::move(item)}, 0);
}

bool QKAudioController::isPlaying()
{
    return audioStream()->isPlaying();
}

void QKAudioController::setVolume(float volume)
{
    m_outputVolume = volume;
    m_needToSetVolume = true;
    if (!m_streams.isEmpty())
        audioStream()->setVolume(volume);
}

void QKAudioController::setUrl(const QUrl &url)
{
    stop();
    m_url = url;
    if (url.isLocalFile() && AlbumFiles::isPlayable(url))
        m_readyToPlay = true;
}

void QKAudioController::insertItem(std::shared_ptr<QKPlaylistItem> item, qsizetype index)
{
    if (!item || index < 0 || index > m_playlistItems.size())
        return;
    // Into an empty playlist the item goes once, as by addItem.
    if (m_playlistItems.isEmpty()) {
        addItem(std::move(item));
        return;
    }
    m_playlistItems.insert(index, item);
    m_streams.insert(index, std::make_shared<QKAudioStreamProxy>(this, item));
    if (m_currentIndex >= index)
        ++m_currentIndex;
}

void QKAudioController::replaceItemAtIndex(qsizetype index, std::shared_ptr<QKPlaylistItem> item)
{
    if (!item || m_playlistItems.isEmpty() || index < 0 || index >= m_playlistItems.size() || index == m_currentIndex)
        return;
    m_playlistItems[index] = item;
    m_streams[index] = std::make_shared<QKAudioStreamProxy>(this, item);
}

void QKAudioController::moveItemAtIndex(qsizetype from, qsizetype to)
{
    const qsizetype count = m_playlistItems.size();
    if (count == 0 || from < 0 || to < 0 || from >= count || to >= count || m_streams.size() != count)
        return;
    // The index follows its item, wherever the move puts it.
    const std::shared_ptr<QKPlaylistItem> current = m_playlistItems.value(m_currentIndex);
    m_playlistItems.move(from, to);
    m_streams.move(from, to);
    m_currentIndex = m_playlistItems.indexOf(current);
}

void QKAudioController::removeItemAtIndex(qsizetype index)
{
    if (m_playlistItems.isEmpty() || index < 0 || index >= m_playlistItems.size() || index == m_currentIndex)
        return;
    const std::shared_ptr<QKPlaylistItem> current = m_playlistItems.value(m_currentIndex);
    m_playlistItems.removeAt(index);
    if (index < m_streams.size())
        m_streams.removeAt(index);
    const qsizetype at = m_playlistItems.indexOf(current);
    if (at >= 0)
        m_currentIndex = at;
}

void QKAudioController::setOnStateChange(AudioStream::StateCallback callback)
{
    m_onStateChange = std::move(callback);
    if (!m_streams.isEmpty())
        audioStream()->setOnStateChange(m_onStateChange);
}

void QKAudioController::setOnFailure(AudioStream::FailureCallback callback)
{
    m_onFailure = std::move(callback);
    if (!m_streams.isEmpty())
        audioStream()->setOnFailure(m_onFailure);
}

void QKAudioController::setOnMetaDataAvailable(AudioStream::MetaDataCallback callback)
{
    m_onMetaData = std::move(callback);
    if (!m_streams.isEmpty())
        audioStream()->setOnMetaDataAvailable(m_onMetaData);
}

std::shared_ptr<QKPlaylistItem> QKAudioController::currentPlaylistItem() const
{
    if (!m_readyToPlay || m_playlistItems.isEmpty())
        return nullptr;
    return m_playlistItems.value(m_currentIndex);
}

AudioStream *QKAudioController::audioStream()
{
    if (m_streams.isEmpty())
        m_streams.append(std::make_shared<QKAudioStreamProxy>(this, nullptr));
    // The holders run one ahead of the items once an itemless one leads; the index
    // names an item, and whichever holder sits there plays it.
    return m_streams.at(qMin(m_currentIndex, m_streams.size() - 1))->audioStream();
}

AudioStream *QKAudioController::activeStream()
{
    return m_streams.isEmpty() ? nullptr : audioStream();
}

void QKAudioController::streamStateChanged(const void *sender, AudioStreamState state)
{
    if (sender == this || m_streams.isEmpty() || sender != audioStream())
        return;
    if (!m_preloadNext)
        return;
    AudioSession &session = AudioSession::sharedInstance();
    switch (state) {
    case AudioStreamState::Stopped:
        if (!m_songSwitchInProgress)
            session.setActive(false);
        break;
    case AudioStreamState::Buffering:
        m_songSwitchInProgress = false;
        session.setCategory(AudioSession::kCategoryPlayback);
        session.setActive(true);
        break;
    case AudioStreamState::EndOfFile:
        if (hasNextItem() && m_currentIndex + 1 < m_streams.size()) {
            AudioStream *next = m_streams.at(m_currentIndex + 1)->audioStream();
            const bool allowed = !m_delegate || m_delegate->audioControllerAllowPreloadingForStream(this, next);
            if (allowed)
                next->preload();
            if (m_delegate)
                m_delegate->audioControllerPreloadStartedForStream(this, next);
        }
        break;
    case AudioStreamState::Failed: session.setActive(false); break;
    case AudioStreamState::PlaybackCompleted:
        if (hasNextItem()) {
            ++m_currentIndex;
            m_songSwitchInProgress = true;
            play();
        }
        break;
    default: break;
    }
}
