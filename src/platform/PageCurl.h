#pragma once
// The fold of a page being turned: the bottom right corner of the page is lifted and
// carried to the left, the page folds along the line half way between where the corner
// was and where it is, the folded flap shows the page's back side mirrored, and the
// next page shows through where the page has lifted off. Pure drawing over QPainter.

#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

class QPainter;

namespace platform::PageCurl {

struct Fold {
    // The part of the page still lying flat; the part lifted off (the next page shows
    // there); the flap, where the lifted part lies folded over the flat part.
    QPolygonF flat;
    QPolygonF lifted;
    QPolygonF flap;
    // Maps the page onto the flap (a reflection in the fold line).
    QTransform reflection;
    // The fold line's ends on the page's edges (equal when there is no fold).
    QPointF foldFrom;
    QPointF foldTo;
    // A point of the fold line, and the unit vector across it into the lifted part.
    QPointF foldPoint;
    QPointF towardsLifted;
};

// `progress` 0: the page lies flat; 1: it is turned away completely.
Fold foldAt(const QRectF &page, qreal progress);

// Draws `turning` folded at `progress` over `under`, the flap showing `back` (or the
// turning page seen through the paper when `back` is null). `turning` is drawn whole
// first and everything else over it, so opaque pictures leave nothing of what was
// painted before showing through.
void paint(QPainter &painter, const QRectF &page, const QImage &turning, const QImage &under, const QImage &back,
           qreal progress);

} // namespace platform::PageCurl
