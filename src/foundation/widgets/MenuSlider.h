#pragma once

#include "platform/View.h"

#include <QImage>
#include <QSizeF>

// A horizontal slider from 0 to 1 with a picture for the track it has passed and one for
// its thumb, and optionally a picture before the track's minimum end. A press on the thumb takes hold of it and changes
// nothing: the thumb then follows the finger's moves from where it stood, keeping the finger where it took hold. A press
// on the track beside the thumb moves the thumb there. While enabled, every move changes the value and tells
// valueChanged; the release tells touchUpInside only when the finger lifts inside the slider.
class MenuSlider : public platform::View {
    Q_OBJECT
public:
    explicit MenuSlider(QWidget *parent = nullptr);
    double value() const { return m_value; }
    // Moves the thumb without telling valueChanged.
    void setValue(double value);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void setThumbImage(const QImage &image);
    // Drawn at `size` at the left end, vertically centred; the track starts after it.
    void setMinimumValueImage(const QImage &image, const QSizeF &size);
    bool isTracking() const { return m_tracking; }
    // The thumb's centre in the slider's points, for a value.
    QPointF thumbCentreFor(double value) const;

Q_SIGNALS:
    void valueChanged(double value);
    void touchUpInside();

protected:
    void drawContent(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double valueAt(qreal x) const;
    // Where the thumb's travel starts, after the minimum-value picture.
    qreal trackLeft() const;
    void moveTo(qreal x);
    // Whether a press at `x` lands on the thumb.
    bool onThumb(qreal x) const;

    double m_value = 0;
    bool m_enabled = true;
    bool m_tracking = false;
    // Where the finger took hold, less where the thumb's centre stood then.
    qreal m_holdOffset = 0;
    // The finger's last x while tracking: a move that keeps it changes nothing.
    qreal m_lastX = 0;
    QImage m_minimumTrack;
    QImage m_thumb;
    QImage m_minimumValueImage;
    QSizeF m_minimumValueSize;
};
