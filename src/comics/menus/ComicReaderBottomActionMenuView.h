#pragma once
// The comic reader menu's bottom bar: brightness, directory, orientation and reading
// mode. Three are toggles that report their new state once per flip (never on building);
// the directory button reports its tap. The orientation and mode toggles start from the
// stored settings, brightness always off. Also the brightness board the layer shows while
// that toggle is on: its slider dims the screen through the application's overlay and
// stores the brightness under comic reader setting 102.

#include "platform/View.h"

class MenuSlider;
class ReaderBottomActionView;

class ComicReaderBottomActionMenuView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 44;
    static constexpr qreal kRowWidth = 280;

    explicit ComicReaderBottomActionMenuView(QWidget *parent = nullptr);

    platform::View *mycontentView() const { return m_contentView; }
    ReaderBottomActionView *brightnessBtn() const { return m_brightnessBtn; }
    ReaderBottomActionView *categoryBtn() const { return m_categoryBtn; }
    ReaderBottomActionView *orientationBtn() const { return m_orientationBtn; }
    ReaderBottomActionView *readModeBtn() const { return m_readModeBtn; }

Q_SIGNALS:
    void brightnessSignal(bool selected);
    void categorySignal();
    void orientationSignal(bool selected);
    void readModeSignal(bool selected);

protected:
    void layoutSubviews() override;

private:
    ReaderBottomActionView *toggle(void (ComicReaderBottomActionMenuView::*signal)(bool));

    platform::View *m_contentView = nullptr;
    ReaderBottomActionView *m_brightnessBtn = nullptr;
    ReaderBottomActionView *m_categoryBtn = nullptr;
    ReaderBottomActionView *m_orientationBtn = nullptr;
    ReaderBottomActionView *m_readModeBtn = nullptr;
};

class ComicBrightnessView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 70;
    static constexpr double kMinimumValue = 0.00001;

    explicit ComicBrightnessView(const QRectF &frame, QWidget *parent = nullptr);

    MenuSlider *slider() const { return m_slider; }
    // The brightness the board starts from: the stored one, or the default (then stored)
    // when none in (0, 1] is stored.
    static float storedBrightness();

    void sliderValueChanged();
    void sliderDragUp();

protected:
    void layoutSubviews() override;

private:
    platform::View *m_stripView = nullptr;
    MenuSlider *m_slider = nullptr;
};
