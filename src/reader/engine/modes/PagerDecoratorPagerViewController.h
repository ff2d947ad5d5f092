#pragma once
// The reading frame over a mode whose pages move under it: the chapter title on top, the
// battery, a 12-hour clock ("hh:mm", no day-period mark) and the progress at the bottom,
// where a page's own decorator puts them. Clock and battery are refreshed every 2 s
// while it is on screen (on MainClock) and once on appearing. Elsewhere it is clear and
// lets every touch through to the pages.

#include "platform/Lifetime.h"
#include "platform/ViewController.h"
#include "reader/engine/pages/PageBars.h"

#include <chrono>

namespace platform {
class BatteryView;
class Label;
class View;
} // namespace platform
class SinglePagerVieModel;

class PagerDecoratorPagerViewController : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kClockInterval{2};

    static PagerDecoratorPagerViewController *instance();

    // The page's title and progress in the page's colours; nothing for no page.
    void fillContent(const SinglePagerVieModel *page);
    void updateTime();
    void startTimer();
    void stopTimer();
    bool hasTimer() const { return m_timerRunning; }

    platform::View *bottomContainerView() const { return m_bars.bottom; }
    platform::Label *titleLabel() const { return m_bars.title; }
    platform::View *batteryContainer() const { return m_bars.batteryContainer; }
    platform::BatteryView *battery() const { return m_bars.battery; }
    platform::Label *timeLabel() const { return m_bars.time; }
    platform::Label *percentLabel() const { return m_bars.percent; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void scheduleTick();

    PageBars m_bars;
    bool m_timerRunning = false;
    quint64 m_timerGeneration = 0;
    platform::Lifetime m_lifetime;
};
