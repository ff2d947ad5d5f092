#pragma once
// What the comic reader screen asks of either page mode beyond the reader state's
// signals: the double tap it recognises over the page layer.

#include <QPointF>

class ComicPageMode {
public:
    virtual ~ComicPageMode() = default;
    // A one-finger double tap at a point of the page mode's view.
    virtual void doubleTapAt(QPointF point) = 0;
};
