#pragma once
// The device's battery level, and the small indicator the reader's pages show it with.

#include "platform/View.h"

namespace platform {

namespace Battery {
// 0..1; 1 on a machine without a battery. A test may fix it.
double level();
// Whether the machine has a battery (or a test fixed a level).
bool isPresent();
void setLevelForTesting(double level);
} // namespace Battery

// A battery outline filled to the level, drawn in the view's tint.
class BatteryView : public View {
    Q_OBJECT
public:
    explicit BatteryView(QWidget *parent = nullptr);
    double level() const { return m_level; }
    void setLevel(double level);
    void setTintColor(const QColor &color);

protected:
    void drawContent(QPainter &painter) override;

private:
    double m_level = 1;
    QColor m_tint = Qt::darkGray;
};

} // namespace platform
