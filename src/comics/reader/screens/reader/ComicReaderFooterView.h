#pragma once
// The footer both comic page modes show over their pictures: the clock (" hh:mm "), the
// battery, and the reading line " <chapter>  <n>/<count>  <network>" where the network
// is "非Wifi" on mobile data, nothing without one, else "Wifi".

#include "platform/View.h"

namespace platform {
class BatteryView;
class Label;
} // namespace platform

class ComicReaderFooterView : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 20;

    explicit ComicReaderFooterView(QWidget *parent = nullptr);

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
};
