#pragma once
// The floating now-playing button of the phone: a small tab at the right edge of the
// window showing the playing album's cover, turning once every 10 s; a tap opens that
// album's page through the hub. NowPlayingButton decides when it exists: it follows the
// playback service's status, showing the tab while something plays and removing it
// otherwise or while the hub's switch is off. Tablets never show it.

#include "audio/AlbumRecords.h"
#include "platform/ClockTimer.h"
#include "platform/ImageView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>
#include <QVariantMap>

#include <optional>

class AudioPlayerService;

// An image view that turns clockwise about its centre, one turn per period.
class TurningImageView : public platform::ImageView {
    Q_OBJECT
public:
    static constexpr double kTurnSeconds = 10;
    explicit TurningImageView(QWidget *parent = nullptr);
    // The angle in degrees shown now, counted from the view's creation.
    double angle() const;

protected:
    void drawContent(QPainter &painter) override;

private:
    qint64 m_start;
    platform::ClockTimer m_timer;
};

class AudioEnterView : public platform::View {
    Q_OBJECT
public:
    explicit AudioEnterView(QWidget *parent = nullptr);
    void setAlbum(const std::optional<Album> &album);
    const std::optional<Album> &album() const { return m_album; }
    TurningImageView *img() const { return m_img; }
    void tapSelfView();

private:
    std::optional<Album> m_album;
    TurningImageView *m_img;
};

class NowPlayingButton {
public:
    static constexpr qreal kWidth = 100;
    static constexpr qreal kHeight = 51;
    static constexpr qreal kVisible = 60;

    // Follows the service's status on phones; does nothing on a tablet.
    static void install(AudioPlayerService &service);
    // Ends the installed button. Whoever installs it removes it while the service still
    // exists: left to the exit, it would unsubscribe from a service already destroyed.
    static void uninstall();
    static NowPlayingButton *shared();

    explicit NowPlayingButton(AudioPlayerService &service);
    ~NowPlayingButton();
    NowPlayingButton(const NowPlayingButton &) = delete;
    NowPlayingButton &operator=(const NowPlayingButton &) = delete;

    AudioEnterView *view() const { return m_view.data(); }
    void applyStatus(const QVariantMap &status);
    void show(const std::optional<Album> &album);
    void remove();

private:
    AudioPlayerService &m_service;
    QPointer<AudioEnterView> m_view;
    platform::reactive::Disposable m_subscription;
};
