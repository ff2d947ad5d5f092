/*
 * Floats a tab with a turning cover over the key window while audio plays. NowPlayingButton
 * subscribes to the playback service; each status makes it create and fill an AudioEnterView or
 * take it away. The view keeps the album for the tap and shows its cover in a TurningImageView,
 * which works out its angle from the clock at each repaint. The tab is held through a QPointer,
 * since the window it sits in may delete it first.
 */
#include "audio/screens/AudioEnterView.h"

#include "audio/AudioPlayerService.h"
#include "audio/screens/AudioPictures.h"
#include "foundation/values/Hairline.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/MainClock.h"
#include "shell/AppService.h"

#include <QPainter>
#include <QPainterPath>

#include <chrono>
#include <cmath>
#include <memory>

// --- Turning picture ------------------------------------------------------------------------------

TurningImageView::TurningImageView(QWidget *parent) : platform::ImageView(parent), m_start(platform::MainClock::now())
{
    using namespace std::chrono_literals;
    // The round shows the middle of a cover of any shape, never a squashed one.
    setContentMode(ContentMode::ScaleAspectFill);
    QPointer<TurningImageView> self(this);
    // A repaint each 100 ms makes 100 steps of 3.6 degrees in a turn of 10 seconds. The timer just
    // asks for painting, so a late tick does not slow the turn.
    m_timer.start(100ms, true, [self] {
        if (self)
            self->update();
    });
}

// The clock counts nanoseconds. After 12.5 seconds, 1.25 turns have passed; fmod keeps 0.25, which
// is 90 degrees.
double TurningImageView::angle() const
{
    const double seconds = double(platform::MainClock::now() - m_start) / 1e9;
    return std::fmod(seconds / kTurnSeconds, 1.0) * 360.0;
}

void TurningImageView::drawContent(QPainter &painter)
{
    const QRectF box = bounds();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving the origin to the centre and back makes the picture turn about its middle instead of
    // its corner. The clip is set in the turned coordinates, which makes no difference to a circle
    // in a square box.
    painter.translate(box.center());
    painter.rotate(angle());
    painter.translate(-box.center());
    QPainterPath round;
    round.addEllipse(box);
    painter.setClipPath(round);
    platform::ImageView::drawContent(painter);
    painter.restore();
}

// --- Tab --------------------------------------------------------------------------------------------

AudioEnterView::AudioEnterView(QWidget *parent) : platform::View(parent), m_img(new TurningImageView)
{
    setBackgroundColor(QColor::fromRgbF(1, 1, 1, 0.8f));
    // Half of kHeight 51, so the left end is a half circle. The 44-point cover fits it with 3.5 on
    // each side.
    layer()->setCornerRadius(25.5);
    layer()->setBorderWidth(hairline());
    layer()->setBorderColor(QColor::fromRgbF(0, 0, 0, 0.1f));
    addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { tapSelfView(); }, this));
    m_img->setImage(AudioPictures::enter());
    m_img->setFrame(QRectF(3.5, 3.5, 44, 44));
    // Lets a tap on the cover reach the tab's own recogniser.
    m_img->setUserInteractionEnabled(false);
    addSubview(m_img);
}

// The album is replaced even when the cover stays, so a tap opens the right page. Without an album
// the old picture remains and taps do nothing. A cover at hand is set at once; otherwise it is
// requested.
void AudioEnterView::setAlbum(const std::optional<Album> &album)
{
    const bool sameCover = album && m_album && album->coverSmall == m_album->coverSmall;
    m_album = album;
    if (!album || sameCover)
        return;
    const QSize pixels = CoverImageLoader::pixelsFor(m_img);
    const QImage local = album->coverSmallImage(pixels);
    if (!local.isNull()) {
        m_img->setImage(local);
        return;
    }
    // The tab may be removed while the cover is being fetched; the QPointer is then null and the
    // picture is dropped.
    QPointer<TurningImageView> img(m_img);
    album->getCoverSmallCompleted(
        [img](const QImage &image, const QByteArray &, const QString &) {
            if (img && !image.isNull())
                img->setImage(image);
        },
        pixels);
}

void AudioEnterView::tapSelfView()
{
    if (!m_album)
        return;
    AppService::toOpenAlbumWithNovelId(m_album->novelId, m_album->albumId, m_album->authorName);
}

// --- When it shows -----------------------------------------------------------------------------------

namespace {
std::unique_ptr<NowPlayingButton> installed;
}

// Installing again replaces the earlier button.
void NowPlayingButton::install(AudioPlayerService &service)
{
    if (platform::Device::isTablet())
        return;
    installed = std::make_unique<NowPlayingButton>(service);
}

void NowPlayingButton::uninstall()
{
    installed.reset();
}

NowPlayingButton *NowPlayingButton::shared()
{
    return installed.get();
}

NowPlayingButton::NowPlayingButton(AudioPlayerService &service) : m_service(service)
{
    // Creating the button turns the hub's switch on, whatever it was before.
    AppService::sharedInstance().setAudioEnterViewSwitch(true);
    m_subscription = m_service.playSignal().subscribe([this](const QVariantMap &status) { applyStatus(status); });
}

NowPlayingButton::~NowPlayingButton()
{
    // Unsubscribing comes first, so no status can bring the tab back after remove().
    m_subscription.dispose();
    remove();
}

// The map is ignored; the service is asked directly. The switch is checked last, so turning it off
// wins even while something plays.
void NowPlayingButton::applyStatus(const QVariantMap &)
{
    if (m_service.isPlaying())
        show(m_service.album());
    else
        remove();
    if (!AppService::sharedInstance().audioEnterViewSwitch())
        remove();
}

void NowPlayingButton::show(const std::optional<Album> &album)
{
    platform::Window *window = platform::Window::keyWindow();
    if (!window)
        return;
    if (!m_view) {
        m_view = new AudioEnterView(window);
        const QRectF bounds = window->bounds();
        // In a window 375 by 667 the tab starts at x 315 and about y 445. It is 100 wide, so 60
        // show and 40 lie beyond the right edge.
        m_view->setFrame(QRectF(bounds.width() - kVisible, bounds.height() * 2 / 3, kWidth, kHeight));
        // A child added to a window already on screen stays hidden until shown.
        m_view->show();
    }
    // A shown button keeps its place: whatever opened over it since stays above it.
    m_view->setAlbum(album);
}

void NowPlayingButton::remove()
{
    if (!m_view)
        return;
    m_view->hide();
    // Deletion waits for the event loop, as this may run inside the tab's own event. Clearing
    // m_view at once lets the next show() build a new tab.
    m_view->deleteLater();
    m_view = nullptr;
}
