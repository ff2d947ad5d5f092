#pragma once
// Frames stacked top-down, in points: a column across a width, inset on both sides,
// each frame starting `spacing` below the one before (the first at the column's top),
// answering the height the column has used. Popups and cards lay their rows out with it
// instead of adding heights and gaps by hand.

#include <QRectF>

class FrameColumn {
public:
    FrameColumn(qreal width, qreal top, qreal inset = 0, qreal spacing = 0)
        : m_width(width), m_top(top), m_bottom(top), m_inset(inset), m_spacing(spacing)
    {
    }

    // Where the next frame starts.
    qreal nextTop() const { return m_started ? m_bottom + m_spacing : m_bottom; }
    // The width between the insets.
    qreal innerWidth() const { return m_width - 2 * m_inset; }
    // From the column's top to the bottom of the last frame (and any room left after it).
    qreal usedHeight() const { return m_bottom - m_top; }

    // The next frame, `height` tall, across the column between the insets.
    QRectF next(qreal height) { return next(m_inset, innerWidth(), height); }
    // The next frame at an x and width of its own (a centred row, a narrower field).
    QRectF next(qreal x, qreal width, qreal height)
    {
        const QRectF frame(x, nextTop(), width, height);
        m_bottom = frame.bottom();
        m_started = true;
        return frame;
    }
    // The next frame down to `bottom`, across the column between the insets.
    QRectF nextTo(qreal bottom) { return next(bottom - nextTop()); }
    // Room beyond the spacing before the next frame.
    void skip(qreal space) { m_bottom += space; }

private:
    qreal m_width;
    qreal m_top;
    qreal m_bottom;
    qreal m_inset;
    qreal m_spacing;
    bool m_started = false;
};
