/*
 * Mirrors the playback view model into widgets and sends the user's gestures back. Signals for
 * time, progress, buffer, playing state, title and cover address each update one part of the
 * header, while button taps and the slider's release call the view model or the delegate. The
 * playing flag decides what a tap on the header does and whether the slider accepts a drag. A
 * cover address leads through the image loader to the header's height calculation and the blurred
 * background. Positions and buffer are kept as fractions from 0 to 1, so a new layout can redraw
 * them at any width.
 */
#include "audio/screens/AudioPlayView.h"

#include "audio/AudioPlayViewModel.h"
#include "audio/screens/AudioPictures.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

// The top bar's height also serves as the highest position the large play button may be moved to
// in layoutSubviews().
constexpr qreal kBarHeight = 64;
constexpr qreal kPanelHeight = 78;

} // namespace

// --- Slider -----------------------------------------------------------------------------------

AudioSlider::AudioSlider(QWidget *parent) : platform::View(parent)
{
    setBackgroundColor(Qt::transparent);
}

// Raising the change number makes a glide still running stale, so its later ticks cannot pull the
// thumb away from the value set here.
void AudioSlider::setValue(double value)
{
    ++m_change;
    show(value);
}

void AudioSlider::setValue(double value, bool animated)
{
    if (!animated)
        return setValue(value);
    // The glide remembers the change number it started with and moves the thumb only while that
    // number is current. From 0.2 to 0.6, a progress of 0.5 shows 0.4; if a press sets 0.9 at that
    // moment, the remaining ticks do nothing.
    const quint64 change = ++m_change;
    const double from = m_value;
    const double to = std::clamp(value, 0.0, 1.0);
    auto *glide = new platform::Animation(kGlideSeconds);
    glide->custom(this, [this, change, from, to](qreal progress) {
        if (change == m_change)
            show(from + (to - from) * progress);
    });
    // The animation is allocated for this one glide and deletes itself in its completion callback.
    glide->start([glide] { delete glide; });
}

// Stores and repaints without raising the change number. Glide ticks must come through here,
// because setValue() would make the glide cancel itself on its first tick.
void AudioSlider::show(double value)
{
    m_value = std::clamp(value, 0.0, 1.0);
    update();
}

// Turns a horizontal position into a fraction of the track, taking off the 8-point margins. In a
// slider 216 wide the track is 200, so x = 58 gives 50 / 200 = 0.25; positions beyond either end
// clamp to 0 or 1. A slider too narrow for a track gives 0 rather than dividing by zero.
double AudioSlider::valueAt(qreal x) const
{
    const qreal track = bounds().width() - 16;
    return track <= 0 ? 0 : std::clamp((x - 8) / track, 0.0, 1.0);
}

// Centres the track vertically: in a slider 24 high it starts at 12 - 1.5 = 10.5. The header also
// uses this rectangle to place the buffer bar, so both stay aligned.
QRectF AudioSlider::trackFrame() const
{
    const QRectF box = bounds();
    return QRectF(8, box.height() / 2 - kTrackHeight / 2, std::max<qreal>(0, box.width() - 16), kTrackHeight);
}

void AudioSlider::drawContent(QPainter &painter)
{
    const QRectF track = trackFrame();
    const qreal radius = kTrackHeight / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(Palette::mediaOrange);
    painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * m_value, kTrackHeight)), radius, radius);
    // The thumb is painted last and centred on the end of the played part. At value 0 it spans x =
    // 0 to 16, which is why the track starts 8 points in.
    const QImage thumb = AudioPictures::drag();
    painter.drawImage(QRectF(track.left() + track.width() * m_value - 8, track.center().y() - 8, 16, 16), thumb);
}

void AudioSlider::mousePressEvent(QMouseEvent *event)
{
    if (!m_enabled)
        return platform::View::mousePressEvent(event);
    // From here until release the header ignores reported progress. The thumb jumps to the pressed
    // point at once, but nothing is emitted yet, so dragging does not seek repeatedly.
    m_tracking = true;
    setValue(valueAt(event->position().x()));
    event->accept();
}

// Only the tracking flag is checked, so a drag that has begun continues even if the slider is
// disabled meanwhile.
void AudioSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return platform::View::mouseMoveEvent(event);
    setValue(valueAt(event->position().x()));
}

void AudioSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return platform::View::mouseReleaseEvent(event);
    // Tracking ends before the signal goes out, so progress reported in answer to the seek can
    // move the thumb again. The emitted value is the clamped one that is shown.
    m_tracking = false;
    setValue(valueAt(event->position().x()));
    Q_EMIT touchUp(m_value);
}

// --- Header -----------------------------------------------------------------------------------

AudioPlayView::AudioPlayView(AudioPlayViewModel *viewModel, QWidget *parent)
    : platform::View(parent),
      m_viewModel(viewModel),
      m_backgroundImageView(new platform::ImageView),
      m_coverImageView(new platform::ImageView),
      m_navBackgroudView(new platform::View),
      m_navLeftButton(new platform::Button),
      m_shareButton(new platform::Button),
      m_titleLabel(new platform::Label),
      m_playButton(new platform::Button),
      m_playView(new platform::View),
      m_pauseButton(new platform::Button),
      m_preButton(new platform::Button),
      m_nextButton(new platform::Button),
      m_slider(new AudioSlider),
      m_currentTimeLabel(new platform::Label),
      m_totalTimeLabel(new platform::Label),
      m_progressView(new platform::View),
      m_progressFill(new platform::View)
{
    setBackgroundColor(QColor(48, 44, 42));
    m_backgroundImageView->setBackgroundColor(QColor(48, 44, 42));
    m_navBackgroudView->setBackgroundColor(QColor(0, 0, 0, 110));
    m_playView->setBackgroundColor(QColor(0, 0, 0, 110));
    m_navLeftButton->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
    m_navLeftButton->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")),
                              platform::Button::State::Highlighted);
    m_shareButton->setImage(AudioPictures::share());
    m_titleLabel->setFont(AppFont::hyQiHei(16));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    // The whole cover in the square over the blurred copy, in its own shape.
    m_coverImageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    m_playButton->setImage(AudioPictures::bigPlay());
    m_pauseButton->setImage(AudioPictures::pause());
    m_preButton->setImage(AudioPictures::previous());
    m_nextButton->setImage(AudioPictures::next());
    for (platform::Label *label : {m_currentTimeLabel, m_totalTimeLabel}) {
        label->setFont(AppFont::hyQiHei(11));
        label->setTextColor(Qt::white);
        label->setTextAlignment(Qt::AlignCenter);
    }
    m_progressView->setBackgroundColor(Qt::transparent);
    // The container rounds and clips the buffer bar, so the fill inside it can stay a plain
    // rectangle whose width alone changes.
    m_progressView->layer()->setCornerRadius(AudioSlider::kTrackHeight / 2);
    m_progressView->layer()->setMasksToBounds(true);
    m_progressFill->setBackgroundColor(QColor(255, 255, 255, 120));
    m_progressView->addSubview(m_progressFill);
    m_slider->setValue(0);

    // The order of adding sets the stacking: background, cover, dark bars, then the buttons and
    // title. The back and share buttons and the title belong to the header itself rather than to
    // the bar, so they stay visible when the bar is hidden.
    addSubview(m_backgroundImageView);
    addSubview(m_coverImageView);
    addSubview(m_navBackgroudView);
    addSubview(m_playView);
    // The buffer bar goes in before the slider, so the slider's track and thumb are painted over
    // it.
    for (platform::View *part : std::initializer_list<platform::View *>{
             m_progressView, m_slider, m_currentTimeLabel, m_totalTimeLabel, m_preButton, m_pauseButton, m_nextButton})
        m_playView->addSubview(part);
    addSubview(m_navLeftButton);
    addSubview(m_shareButton);
    addSubview(m_titleLabel);
    addSubview(m_playButton);

    connect(m_navLeftButton, &platform::Button::touchUpInside, this, [this] {
        if (m_delegate)
            m_delegate->AudioPlayViewNavLeftButtonPress();
    });
    connect(m_shareButton, &platform::Button::touchUpInside, this, [this] {
        if (m_delegate)
            m_delegate->AudioPlayViewShareButtonPress();
    });
    connect(m_playButton, &platform::Button::touchUpInside, this, [this] { m_viewModel->play(); });
    // The bar and panel are hidden at once, without waiting for the view model to report that
    // playing has stopped.
    connect(m_pauseButton, &platform::Button::touchUpInside, this, [this] {
        m_navBackgroudView->setHidden(true);
        m_playView->setHidden(true);
        m_viewModel->pause();
    });
    connect(m_preButton, &platform::Button::touchUpInside, this, [this] { m_viewModel->playPrevious(); });
    connect(m_nextButton, &platform::Button::touchUpInside, this, [this] { m_viewModel->playNext(); });
    connect(m_slider, &AudioSlider::touchUp, this, [this](double value) { m_viewModel->seek(value); });

    // Sets the idle look before any signal is connected. As nothing is playing yet, the direct
    // call to coverImageTap() takes its idle branch, showing the play button and hiding the bar
    // and panel.
    resetViewStatus();
    m_coverImageView->setHidden(true);
    coverImageTap();
    addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { coverImageTap(); }, this));

    // Each subscription checks this guarded pointer, so a signal that arrives after the view is
    // gone does nothing.
    QPointer<AudioPlayView> self(this);
    m_bindings << m_viewModel->playTime.signal().subscribe([self](const QString &text) {
        if (self)
            self->m_currentTimeLabel->setText(text);
    });
    m_bindings << m_viewModel->totalTime.signal().subscribe([self](const QString &text) {
        if (self)
            self->m_totalTimeLabel->setText(text);
    });
    m_bindings << m_viewModel->progress.signal().subscribe([self](double value) {
        // A drag in progress keeps the thumb under the finger.
        if (self && !self->m_slider->isTracking())
            self->m_slider->setValue(value, true);
    });
    m_bindings << m_viewModel->bufferProcess.signal().subscribe([self](double value) {
        if (self)
            self->setBuffer(value, true);
    });
    m_bindings << m_viewModel->playing.signal().subscribe([self](bool playing) {
        if (self)
            self->applyPlaying(playing);
    });
    m_bindings << m_viewModel->title.signal().subscribe([self](const QString &title) {
        if (self)
            self->m_titleLabel->setText(localText(title));
    });
    // An address equal to the current one is skipped, so a repeated signal does not start the same
    // load again.
    m_bindings << m_viewModel->coverImageUrl.signal().subscribe([self](const QString &address) {
        if (self && (self->m_bgImageUrl.isEmpty() || self->m_bgImageUrl != address))
            self->setBackgroundImageUrl(address);
    });
}

// Ends the subscriptions and the cover load, both of which could otherwise still call back for
// this view.
AudioPlayView::~AudioPlayView()
{
    for (platform::reactive::Disposable &binding : m_bindings)
        binding.dispose();
    CoverImageLoader::cancel(m_coverImageView);
}

// Puts times, buffer and slider back to zero without animation. It leaves the playing flag and the
// visibility of the panels alone.
void AudioPlayView::resetViewStatus()
{
    m_playButton->setSelected(false);
    m_currentTimeLabel->setText(QStringLiteral("00:00"));
    m_totalTimeLabel->setText(QStringLiteral("00:00"));
    setBuffer(0);
    m_slider->setValue(0);
}

// This lasts only until the next playing change, or a tap while idle, sets the button's visibility
// again.
void AudioPlayView::setControllerStatus(bool hidePlayButton)
{
    m_playButton->setHidden(hidePlayButton);
}

// Starting to play does not bring up the bar and panel; they wait for a tap. Stopping hides them,
// so the idle state begins without controls.
void AudioPlayView::applyPlaying(bool playing)
{
    m_playing = playing;
    m_playButton->setHidden(playing);
    m_slider->setEnabled(playing);
    m_coverImageView->setHidden(!playing);
    if (!playing) {
        m_navBackgroudView->setHidden(true);
        m_playView->setHidden(true);
    }
}

void AudioPlayView::coverImageTap()
{
    if (m_playing) {
        // Each part flips its own state. They stay in step because the other places that hide one
        // also hide the other.
        m_navBackgroudView->setHidden(!m_navBackgroudView->isHidden());
        m_playView->setHidden(!m_playView->isHidden());
        return;
    }
    m_playButton->setHidden(false);
    m_navBackgroudView->setHidden(true);
    m_playView->setHidden(true);
}

// Stores the fraction and sizes the fill from it: 0.5 on a track 200 wide gives a fill of 100.
void AudioPlayView::setBuffer(double value, bool animated)
{
    m_buffer = std::clamp(value, 0.0, 1.0);
    const QRectF track = m_progressView->bounds();
    const QRectF fill(0, 0, track.width() * m_buffer, track.height());
    // A running glide is finished first, so two animations never move the same fill and the new
    // one starts from a settled frame.
    if (platform::Animation::isRunning(m_bufferAnimation))
        platform::Animation::finishNow(m_bufferAnimation);
    if (!animated) {
        m_progressFill->setFrame(fill);
        return;
    }
    auto *glide = new platform::Animation(AudioSlider::kGlideSeconds);
    m_bufferAnimation = glide->frame(m_progressFill, fill).start([glide] { delete glide; });
}

// The default is loaded only while the cover view has no image, so it does not replace a cover
// already shown.
void AudioPlayView::setDefaultBackgroundImageUrl(const QString &address)
{
    m_defaultImageUrl = address;
    if (m_coverImageView->image().isNull())
        setBackgroundImageUrl(address);
}

// Empty addresses are ignored and leave the current cover in place. On success the image's pixel
// size goes to the view model for the header's height and the blur is renewed; a failed or empty
// result leaves the background as it was.
void AudioPlayView::setBackgroundImageUrl(const QString &address)
{
    if (address.isEmpty())
        return;
    if (m_bgImageUrl.isEmpty() || m_bgImageUrl != address)
        m_bgImageUrl = address;
    const QImage previous = m_coverImageView->image();
    QPointer<AudioPlayView> self(this);
    CoverImageLoader::load(m_coverImageView, address, previous, [self](const QImage &image, bool ok) {
        if (!self || !ok || image.isNull())
            return;
        self->m_viewModel->calculationPlayViewHeight(image.width(), image.height());
        self->setBlurredBackground(image);
    });
}

void AudioPlayView::setBlurredBackground(const QImage &cover)
{
    // QImage compares by content, so an identical cover delivered again does not repeat the
    // scaling.
    if (cover.isNull() || cover == m_blurBase)
        return;
    m_blurBase = cover;
    m_backgroundImageView->setImage(blurredBackground(cover));
}

QImage AudioPlayView::blurredBackground(const QImage &cover)
{
    // A cheap blur: the cover shrunk to a few pixels and stretched back.
    const QSize small(std::max(1, cover.width() / 16), std::max(1, cover.height() / 16));
    // A 640 x 320 cover shrinks to 40 x 20 and is stretched back to 640 x 320, losing its detail
    // on the way. Sides under 16 pixels would divide to zero, so at least one pixel is kept.
    return cover.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(cover.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void AudioPlayView::layoutSubviews()
{
    const QRectF box = bounds();
    const qreal w = box.width();
    const qreal h = box.height();
    m_backgroundImageView->setFrame(box);
    // The cover's square takes 62 percent of the smaller of the width and the height less 40. For
    // 375 x 250 that is 210 * 0.62 = 130.2; a header under 40 high gives 0 instead of a negative
    // size.
    const qreal side = std::max<qreal>(0, std::min(h - 40, w) * 0.62);
    m_coverImageView->setFrame(QRectF((w - side) / 2, (h - side) / 2, side, side));
    m_navBackgroudView->setFrame(QRectF(0, 0, w, kBarHeight));
    m_navLeftButton->setFrame(QRectF(3, 23, 38, 38));
    m_shareButton->setFrame(QRectF(w - 41, 23, 38, 38));
    m_titleLabel->setFrame(QRectF(48, 23, w - 96, 38));
    // The chapter sheets cover the page from a third of the screen down: the button
    // stands wholly above that edge or wholly under it, never cut by it.
    qreal playTop = (h - 60) / 2 + 12;
    // On a screen 667 high the edge lies at about 222. In a header 400 high the button would span
    // 182 to 242 and cross it, so its top moves to about 152, leaving 10 points below it, but
    // never higher than the bottom of the top bar.
    const qreal sheetTop = platform::Screen::mainBounds().height() / 3;
    if (playTop < sheetTop && playTop + 60 > sheetTop)
        playTop = std::max(kBarHeight, sheetTop - 60 - 10);
    m_playButton->setFrame(QRectF((w - 60) / 2, playTop, 60, 60));
    m_playView->setFrame(QRectF(0, h - kPanelHeight, w, kPanelHeight));
    m_currentTimeLabel->setFrame(QRectF(4, 6, 46, 20));
    m_totalTimeLabel->setFrame(QRectF(w - 50, 6, 46, 20));
    // The slider needs its frame before the buffer bar is placed, since the bar's rectangle is
    // computed from the slider's size and position.
    m_slider->setFrame(QRectF(50, 4, w - 100, 24));
    // The buffered part lies inside the slider's track, under its played part and thumb.
    m_progressView->setFrame(m_slider->trackFrame().translated(m_slider->frame().topLeft()));
    // Recomputes the fill from the stored fraction, now that the bar has its new width.
    setBuffer(m_buffer);
    // The three buttons are 40 wide with centres 76 points apart, the pause button in the middle.
    m_preButton->setFrame(QRectF(w / 2 - 96, 36, 40, 40));
    m_pauseButton->setFrame(QRectF(w / 2 - 20, 36, 40, 40));
    m_nextButton->setFrame(QRectF(w / 2 + 56, 36, 40, 40));
}
