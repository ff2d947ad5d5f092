#pragma once
// The strip at the bottom of the reader menu: book detail ("详情"), directory ("目录"),
// settings ("设置") and the night/day switch ("夜间", "白天" while night mode is on).
// Detail and directory are push buttons; settings and night are toggles whose state
// the bar keeps and reports to its owner: every assignment after the owner subscribed
// is sent, also an unchanged one (a tap on night first turns settings off, so it always
// sends NO on settingSignal before the new night state). The night toggle starts at
// the stored night mode; neither starting state is sent. The phone and the tablet bar
// differ only in their sizes.
//
// The boards these buttons stand for (settings board, directory) belong to the owner:
// it listens to the signals and opens them.

#include "platform/Button.h"
#include "platform/View.h"

class Configurationer;

// A bar button that draws its picture above its title.
class MenuBarButton : public platform::Button {
    Q_OBJECT
public:
    using Button::Button;

protected:
    void drawContent(QPainter &painter) override;
};

class BottomActionMenuBar : public platform::View {
    Q_OBJECT
public:
    struct Metrics {
        qreal barHeight;
        qreal stripWidth;
        // The strip's centre to the right of the bar's (negative: to the left).
        qreal stripCentreOffset;
        qreal buttonHeight;
    };

    platform::Button *bookDetailBtn() const { return m_bookDetailBtn; }
    platform::Button *categoryBtn() const { return m_categoryBtn; }
    platform::Button *setttingBtn() const { return m_setttingBtn; }
    platform::Button *nightModeBtn() const { return m_nightModeBtn; }
    platform::View *mycontentView() const { return m_mycontentView; }
    const Metrics &metrics() const { return m_metrics; }

    MenuBarButton *createButtonWithNormalImage(const QString &normalImage, const QString &selectedImage,
                                               const QString &normalTitle, const QString &selectedTitle);

Q_SIGNALS:
    void bookDetailSignal();
    void categorySignal();
    void settingSignal(bool selected);
    void nightModeSignal(bool selected);

protected:
    BottomActionMenuBar(const Metrics &metrics, bool nightMode, QWidget *parent);
    void layoutSubviews() override;

private:
    void myInit(bool nightMode);
    void setSettingSelected(bool selected);
    void setNightSelected(bool selected);

    Metrics m_metrics;
    platform::View *m_mycontentView = nullptr;
    platform::Button *m_bookDetailBtn = nullptr;
    platform::Button *m_categoryBtn = nullptr;
    platform::Button *m_setttingBtn = nullptr;
    platform::Button *m_nightModeBtn = nullptr;
};

// The phone's bar: 44 high, the four buttons 280 wide together, 10 left of the centre.
class BottomActionMenuView : public BottomActionMenuBar {
    Q_OBJECT
public:
    static const Metrics kMetrics;
    explicit BottomActionMenuView(const Configurationer &settings, QWidget *parent = nullptr);
};

// The tablet's bar: 64 high, the four buttons 480 wide together, centred.
class BottomActionMenuViewHD : public BottomActionMenuBar {
    Q_OBJECT
public:
    static const Metrics kMetrics;
    explicit BottomActionMenuViewHD(const Configurationer &settings, QWidget *parent = nullptr);
};
