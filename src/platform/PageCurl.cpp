#include "platform/PageCurl.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace platform::PageCurl {

namespace {

// How far the corner rises while it is carried across, as a share of the page height:
// the fold leans, as paper lifted by its corner does.
constexpr qreal kCornerLift = 0.18;

qreal side(const QPointF &point, const QPointF &middle, const QPointF &normal)
{
    const QPointF d = point - middle;
    return d.x() * normal.x() + d.y() * normal.y();
}

// The part of `polygon` on the side of the line where side() <= 0 (Sutherland–Hodgman
// against one edge).
QPolygonF clipToHalf(const QPolygonF &polygon, const QPointF &middle, const QPointF &normal)
{
    QPolygonF out;
    const int n = int(polygon.size());
    for (int i = 0; i < n; ++i) {
        const QPointF &a = polygon.at(i);
        const QPointF &b = polygon.at((i + 1) % n);
        const qreal sa = side(a, middle, normal);
        const qreal sb = side(b, middle, normal);
        if (sa <= 0)
            out << a;
        if ((sa < 0 && sb > 0) || (sa > 0 && sb < 0)) {
            const qreal t = sa / (sa - sb);
            out << a + (b - a) * t;
        }
    }
    return out;
}

QPainterPath pathOf(const QPolygonF &polygon)
{
    QPainterPath path;
    if (polygon.size() >= 3)
        path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

} // namespace

Fold foldAt(const QRectF &page, qreal progress)
{
    Fold fold;
    const QPolygonF whole(page);
    const qreal t = qBound<qreal>(0, progress, 1);
    if (t <= 0 || page.isEmpty()) {
        fold.flat = whole;
        return fold;
    }
    const qreal w = page.width();
    const qreal h = page.height();
    const QPointF corner = page.bottomRight();
    const QPointF lifted(corner.x() - 2 * w * t, corner.y() - h * kCornerLift * qSin(M_PI * t));
    const QPointF middle = (corner + lifted) / 2;
    QPointF normal = corner - lifted;
    const qreal length = qSqrt(normal.x() * normal.x() + normal.y() * normal.y());
    if (length <= 0) {
        fold.flat = whole;
        return fold;
    }
    normal /= length;
    fold.towardsLifted = normal;
    fold.foldPoint = middle;
    fold.flat = clipToHalf(whole, middle, normal);
    fold.lifted = clipToHalf(whole, middle, -normal);
    // Reflection in the line through `middle` across `normal`.
    const qreal nx = normal.x();
    const qreal ny = normal.y();
    const qreal offset = 2 * (middle.x() * nx + middle.y() * ny);
    fold.reflection = QTransform(1 - 2 * nx * nx, -2 * nx * ny, -2 * nx * ny, 1 - 2 * ny * ny, offset * nx, offset * ny);
    fold.flap = fold.reflection.map(fold.lifted);
    // The fold line where it crosses the page: the points the two parts share.
    QList<QPointF> onLine;
    for (const QPointF &p : std::as_const(fold.flat))
        if (qAbs(side(p, middle, normal)) < 1e-6)
            onLine << p;
    if (onLine.size() >= 2) {
        fold.foldFrom = onLine.first();
        fold.foldTo = onLine.last();
    }
    return fold;
}

void paint(QPainter &painter, const QRectF &page, const QImage &turning, const QImage &under, const QImage &back,
           qreal progress)
{
    const Fold fold = foldAt(page, progress);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(page);

    // The turning page whole (an unclipped picture is the cheapest thing to draw); where
    // it has lifted off, the rest goes over it.
    painter.drawImage(page, turning);
    if (fold.lifted.isEmpty()) {
        painter.restore();
        return;
    }

    const QPointF across = fold.towardsLifted;
    const qreal acrossLength = qSqrt(across.x() * across.x() + across.y() * across.y());
    const QPointF foldMiddle = fold.foldPoint;

    // The page underneath where the turning page has lifted off, and the flap's shadow on
    // it, under one clip.
    painter.save();
    painter.setClipPath(pathOf(fold.lifted), Qt::IntersectClip);
    painter.drawImage(page, under);
    if (acrossLength > 0) {
        // Soft along the fold.
        const qreal reach = qMin<qreal>(40, page.width() * 0.12);
        QLinearGradient shadow(foldMiddle, foldMiddle + across * reach);
        shadow.setColorAt(0, QColor(0, 0, 0, 110));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(page, shadow);
    }
    painter.restore();

    // The flap: the lifted part folded over, showing the back of the paper, and shaded;
    // one clip for both.
    if (fold.flap.size() >= 3) {
        const QPainterPath flapPath = pathOf(fold.flap);
        painter.save();
        painter.setClipPath(flapPath, Qt::IntersectClip);
        const QTransform unfolded = painter.worldTransform();
        painter.setWorldTransform(fold.reflection, true);
        if (!back.isNull()) {
            painter.drawImage(page, back);
        } else {
            painter.drawImage(page, turning);
            painter.fillRect(page, QColor(255, 255, 255, 190));
        }
        painter.setWorldTransform(unfolded);
        if (acrossLength > 0) {
            const qreal reach = qMax<qreal>(1, fold.flap.boundingRect().width());
            QLinearGradient shade(foldMiddle, foldMiddle - across * reach);
            shade.setColorAt(0, QColor(0, 0, 0, 70));
            shade.setColorAt(0.35, QColor(255, 255, 255, 40));
            shade.setColorAt(1, QColor(0, 0, 0, 25));
            painter.fillRect(fold.flap.boundingRect(), shade);
        }
        painter.restore();
        painter.setPen(QPen(QColor(0, 0, 0, 60), 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(flapPath);
    }
    painter.restore();
}

} // namespace platform::PageCurl
