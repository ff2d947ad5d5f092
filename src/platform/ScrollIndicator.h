#pragma once
// The thin bar a scrolling view shows along its right edge (along its foot for sideways
// scrolling) while its content moves, as the platform draws it: a dark translucent pill
// whose length is the visible share of the content and whose place is the offset's
// share of the scrollable range. It comes
// with every move and fades out a moment after the last one; when everything fits
// nothing shows. It lies over the whole of its host, above the host's other children,
// and takes no touches.
//
// The host tells it of every move with the offset and the sizes in one unit of its own
// choosing (points, or the lines a text box scrolls by).

#include "platform/View.h"

namespace platform {

class ScrollIndicator : public View {
    Q_OBJECT
public:
    static constexpr qreal thickness = 2.5;
    // Between the bar and the host's edges.
    static constexpr qreal edgeInset = 3;
    static constexpr qreal minimumLength = 36;
    // How long the bar stays after the last move, then how long it takes to fade.
    static constexpr double lingerSeconds = 0.5;
    static constexpr double fadeSeconds = 0.25;

    explicit ScrollIndicator(View *host, Qt::Orientation orientation = Qt::Vertical);

    Qt::Orientation orientation() const { return m_orientation; }

    // The content moved: `offset` from the start of the range 0 to content − visible.
    void scrolled(qreal offset, qreal visible, qreal content);
    // Away at once (a host that may no longer show it).
    void hideNow();

    bool isShowing() const { return !isHidden() && m_opacity > 0; }
    qreal opacity() const { return m_opacity; }
    // Where the bar lies in the host, in points; empty while it does not show.
    QRectF barRect() const;

protected:
    void drawContent(QPainter &painter) override;
    void layoutSubviews() override;

private:
    void placeBar();
    void fade(quint64 run);

    Qt::Orientation m_orientation;
    qreal m_offset = 0;
    qreal m_visible = 0;
    qreal m_content = 0;
    qreal m_opacity = 0;
    QRectF m_bar;
    // Numbers the moves; a pause or a fade that a newer move overtook does nothing.
    quint64 m_run = 0;
};

} // namespace platform
