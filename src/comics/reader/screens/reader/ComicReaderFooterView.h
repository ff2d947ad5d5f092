#pragma once
// The footer both comic page modes show along the bottom: the clock (" hh:mm " on a 12-hour
// clock without a day-period mark), the battery, and the reading line " <chapter>  <n>/<count>  <network>" where the network
// is "非Wifi" on mobile data, nothing without one, else "Wifi". It steps aside while the
// menu is open, whose bottom bar would otherwise lie over it, letting it show through.

#include "platform/View.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Property.h"

namespace platform {
class BatteryView;
class Label;
} // namespace platform

class ComicReaderFooterView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 20;

    explicit ComicReaderFooterView(QWidget *parent = nullptr);
    ~ComicReaderFooterView() override;

    // Hidden exactly while `menuShown` holds; the property must outlive the footer or
    // complete first.
    void followMenu(const platform::reactive::Property<bool> &menuShown);

    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::Label *percentLabel() const { return m_percentLabel; }
    platform::BatteryView *battery() const { return m_battery; }

    static QString networkWord(qint64 status);
    static QString readingLine(const QString &title, qint64 number, qint64 count, qint64 networkStatus);
    // The clock and the battery level now.
    void updateTime();
    void setReadingLine(const QString &title, qint64 number, qint64 count);

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_timeLabel;
    platform::View *m_batteryContainer;
    platform::BatteryView *m_battery;
    platform::Label *m_percentLabel;
    platform::reactive::Disposable m_menuBinding;
};
