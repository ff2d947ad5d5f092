#pragma once
// The player header of an album page over its AudioPlayViewModel: a blurred copy of the
// cover filling the header, the cover, back and share buttons, the title, a large play
// button and a control panel (pause, previous, next, the position slider, played and
// total time and the buffer bar). Not playing: the blurred background and the large
// play button. Playing: the cover; a tap on the header shows or hides the bar and panel.

#include "platform/View.h"
#include "platform/reactive/Disposable.h"

#include <QList>

class AudioPlayViewModel;
namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class AudioPlayViewDelegate {
public:
    virtual ~AudioPlayViewDelegate() = default;
    virtual void AudioPlayViewNavLeftButtonPress() = 0;
    virtual void AudioPlayViewShareButtonPress() {}
};

// A horizontal position slider 0..1: a drag moves it while enabled, and the value is
// reported when the finger lifts, inside the slider or outside it.
class AudioSlider : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kTrackHeight = 3;
    // How long an animated change of the value or of the buffer bar takes.
    static constexpr double kGlideSeconds = 0.25;

    explicit AudioSlider(QWidget *parent = nullptr);
    // The track in the slider's own points, 8 in from either end for the thumb.
    QRectF trackFrame() const;
    double value() const { return m_value; }
    void setValue(double value);
    // Glides from the value shown to `value`; a later change takes over.
    void setValue(double value, bool animated);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isTracking() const { return m_tracking; }

Q_SIGNALS:
    void touchUp(double value);

protected:
    void drawContent(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double valueAt(qreal x) const;
    void show(double value);
    double m_value = 0;
    quint64 m_change = 0;
    bool m_enabled = false;
    bool m_tracking = false;
};

class AudioPlayView : public platform::View {
    Q_OBJECT
public:
    explicit AudioPlayView(AudioPlayViewModel *viewModel, QWidget *parent = nullptr);
    ~AudioPlayView() override;

    void setDelegate(AudioPlayViewDelegate *delegate) { m_delegate = delegate; }
    void setDefaultBackgroundImageUrl(const QString &address);
    void setBackgroundImageUrl(const QString &address);
    void coverImageTap();
    void resetViewStatus();
    void setControllerStatus(bool hidePlayButton);
    // The background made of a cover: the cover blurred across the header, untinted.
    static QImage blurredBackground(const QImage &cover);

    platform::Button *navLeftButton() const { return m_navLeftButton; }
    platform::Button *shareButton() const { return m_shareButton; }
    platform::Button *playButton() const { return m_playButton; }
    platform::Button *pauseButton() const { return m_pauseButton; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *currentTimeLabel() const { return m_currentTimeLabel; }
    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::ImageView *backgroundImageView() const { return m_backgroundImageView; }
    platform::View *playView() const { return m_playView; }
    AudioSlider *slider() const { return m_slider; }
    platform::View *bufferView() const { return m_progressView; }

protected:
    void layoutSubviews() override;

private:
    void applyPlaying(bool playing);
    void setBlurredBackground(const QImage &cover);
    void setBuffer(double value, bool animated = false);

    AudioPlayViewModel *m_viewModel;
    AudioPlayViewDelegate *m_delegate = nullptr;
    QString m_bgImageUrl;
    QString m_defaultImageUrl;
    QImage m_blurBase;
    bool m_playing = false;
    double m_buffer = 0;
    quint64 m_bufferAnimation = 0;
    platform::ImageView *m_backgroundImageView;
    platform::ImageView *m_coverImageView;
    platform::View *m_navBackgroudView;
    platform::Button *m_navLeftButton;
    platform::Button *m_shareButton;
    platform::Label *m_titleLabel;
    platform::Button *m_playButton;
    platform::View *m_playView;
    platform::Button *m_pauseButton;
    platform::Button *m_preButton;
    platform::Button *m_nextButton;
    AudioSlider *m_slider;
    platform::Label *m_currentTimeLabel;
    platform::Label *m_totalTimeLabel;
    platform::View *m_progressView;
    platform::View *m_progressFill;
    QList<platform::reactive::Disposable> m_bindings;
};
