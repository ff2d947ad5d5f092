#pragma once
// The model of an album page's player header. It shows the playback service's status
// only while the service's album is this page's album, and drives the service: play
// resumes what this header paused and otherwise starts this album's chapters (a chapter
// heard before resumes at its saved second), pause only ever pauses this album. The playlist itself is the service's; the
// header keeps the album's chapter list only to hand it over. Main thread.

#include "audio/AlbumRecords.h"
#include "platform/Lifetime.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Property.h"

#include <QVariantMap>

#include <memory>
#include <optional>

class AlbumService;
class AudioListViewModel;
class AudioPlayerService;

class AudioPlayViewModel {
public:
    // The fraction of a chapter at or below which a saved position is not worth a seek.
    static constexpr double kResumeThreshold = 0.01;

    explicit AudioPlayViewModel(qint64 albumId);
    AudioPlayViewModel(qint64 albumId, AudioPlayerService &service, AlbumService &store);
    // Starts from the record: its id, and its name and introduction as title and intro.
    explicit AudioPlayViewModel(const Album &album);
    AudioPlayViewModel(const Album &album, AudioPlayerService &service, AlbumService &store);
    ~AudioPlayViewModel();
    AudioPlayViewModel(const AudioPlayViewModel &) = delete;
    AudioPlayViewModel &operator=(const AudioPlayViewModel &) = delete;

    // The widest phone screen, in points; wider screens cap the header.
    static constexpr double kWidestPhone = 414;
    // Header height before a cover arrives: 8/15 of the screen width plus 8.
    static double defaultHeight(double screenWidth);
    // The height for a cover of that size (the cover's shape across the screen, plus 8;
    // on a screen wider than a phone at most defaultHeight); a picture without width
    // keeps `current`.
    static double heightForPicture(double screenWidth, double width, double height, double current);
    // Where a chapter heard for `seconds` resumes, as a fraction of its length; 0 when
    // the chapter has no length or the saved value does not fit it.
    static double resumeFraction(qint64 seconds, qint64 duration);

    qint64 albumId() const { return m_albumId; }
    std::optional<Album> album() const { return m_album; }
    void setAlbum(const Album &album);
    bool isPause() const { return m_isPause; }
    AudioListViewModel &audioListViewModel() { return *m_audioListViewModel; }

    platform::reactive::Property<qint64> chapterId{0, QStringLiteral("AudioPlayViewModel chapterId")};
    platform::reactive::Property<QString> title{QString(), QStringLiteral("AudioPlayViewModel title")};
    platform::reactive::Property<QString> chapIntro{QString(), QStringLiteral("AudioPlayViewModel chapIntro")};
    platform::reactive::Property<QString> coverImageUrl{QString(), QStringLiteral("AudioPlayViewModel coverImageUrl")};
    platform::reactive::Property<QString> playTime{QStringLiteral("00:00"), QStringLiteral("AudioPlayViewModel playTime")};
    platform::reactive::Property<QString> totalTime{QStringLiteral("00:00"), QStringLiteral("AudioPlayViewModel totalTime")};
    platform::reactive::Property<double> progress{0, QStringLiteral("AudioPlayViewModel progress")};
    platform::reactive::Property<double> bufferProcess{0, QStringLiteral("AudioPlayViewModel bufferProcess")};
    platform::reactive::Property<bool> playing{false, QStringLiteral("AudioPlayViewModel playing")};
    platform::reactive::Property<double> playViewHeight{0, QStringLiteral("AudioPlayViewModel playViewHeight")};

    void play();
    void pause();
    void playPrevious();
    void playNext();
    void playItemAtIndex(qsizetype index);
    void stop();
    void seek(double fraction);
    void reloadData();
    void calculationPlayViewHeight(double width, double height);

    // Takes one status dictionary of the service; those of other albums are ignored.
    void applyStatus(const QVariantMap &status);

private:
    bool serviceHoldsThisAlbum() const;
    void startThisAlbum();

    qint64 m_albumId;
    std::optional<Album> m_album;
    bool m_isPause = false;
    AudioPlayerService &m_service;
    AlbumService &m_store;
    std::unique_ptr<AudioListViewModel> m_audioListViewModel;
    platform::reactive::Disposable m_playDispose;
    platform::Lifetime m_lifetime;
};
