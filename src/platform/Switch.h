#pragma once
// An on/off switch, 51 x 31 points. A tap flips it and signals the new value; a value
// set from code is not signalled.

#include "platform/View.h"

namespace platform {

class Switch : public View {
    Q_OBJECT
public:
    static constexpr qreal width = 51;
    static constexpr qreal height = 31;

    explicit Switch(const QPointF &origin = QPointF(), QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);

    // What a tap does.
    void toggle();

Q_SIGNALS:
    void valueChanged(platform::Switch *sender);

protected:
    void drawContent(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_on = false;
    QColor m_onTint{76, 217, 100};
};

} // namespace platform
