/*
 * Paints the audio screens' small pictures in code. Each public function hands its shapes to
 * drawn(), directly or through whiteGlyph(), and gets back a finished image with a transparent
 * ground. Coordinates are in points, and each call paints afresh.
 */
#include "audio/screens/AudioPictures.h"

#include "foundation/values/Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace AudioPictures {

namespace {

// A transparent square of `side` points at twice the pixels, painted smoothly by `paint`.
QImage drawn(int side, const std::function<void(QPainter &)> &paint)
{
    // A side of 32 gives 64 by 64 pixels. With the ratio set to 2 before the painter starts,
    // `paint` still works in coordinates from 0 to 32.
    QImage image(side * 2, side * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

// A control glyph: white shapes without an outline, 32 points square.
QImage whiteGlyph(const std::function<void(QPainter &)> &paint)
{
    return drawn(32, [&paint](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        paint(p);
    });
}

// The upright side lies on one edge of the box and the tip at the middle of the opposite edge.
QPainterPath triangle(QRectF box, bool pointsRight)
{
    QPainterPath path;
    if (pointsRight) {
        path.moveTo(box.topLeft());
        path.lineTo(box.right(), box.center().y());
        path.lineTo(box.bottomLeft());
    } else {
        path.moveTo(box.topRight());
        path.lineTo(box.left(), box.center().y());
        path.lineTo(box.bottomRight());
    }
    path.closeSubpath();
    return path;
}

} // namespace

QImage enter()
{
    // Four discs about the centre (22, 22), painted from the largest down, since each covers the
    // middle of the one before.
    return drawn(44, [](QPainter &p) {
        p.setBrush(QColor(40, 40, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(0, 0, 44, 44));
        p.setBrush(QColor(90, 90, 90));
        p.drawEllipse(QRectF(8, 8, 28, 28));
        p.setBrush(Palette::mediaOrange);
        p.drawEllipse(QRectF(16, 16, 12, 12));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(20, 20, 4, 4));
    });
}

QImage drag()
{
    return drawn(16, [](QPainter &p) {
        p.setPen(QPen(Palette::mediaOrange, 2));
        p.setBrush(Qt::white);
        // The outline is 2 wide and straddles the edge, so a circle from 1 to 15 reaches exactly 0
        // and 16. bigPlay() leaves the same margin of 1.
        p.drawEllipse(QRectF(1, 1, 14, 14));
    });
}

QImage bigPlay()
{
    return drawn(60, [](QPainter &p) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(QRectF(1, 1, 58, 58));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The box runs from 23 to 43, right of the middle at 30, because a triangle's weight lies
        // near its upright side: (23 + 23 + 43) / 3 is about 29.7.
        p.drawPath(triangle(QRectF(23, 17, 20, 26), true));
    });
}

QImage pause()
{
    // The bars span 9 to 14 and 18 to 23, leaving 9 free on either side.
    return whiteGlyph([](QPainter &p) {
        p.drawRoundedRect(QRectF(9, 7, 5, 18), 1.5, 1.5);
        p.drawRoundedRect(QRectF(18, 7, 5, 18), 1.5, 1.5);
    });
}

QImage previous()
{
    return whiteGlyph([](QPainter &p) {
        // Bar and triangle meet at 11 and together span 8 to 24, centred in 32. next() is the
        // mirror image, meeting at 21.
        p.drawRect(QRectF(8, 9, 3, 14));
        p.drawPath(triangle(QRectF(11, 9, 13, 14), false));
    });
}

QImage next()
{
    return whiteGlyph([](QPainter &p) {
        p.drawPath(triangle(QRectF(8, 9, 13, 14), true));
        p.drawRect(QRectF(21, 9, 3, 14));
    });
}

QImage share()
{
    return drawn(24, [](QPainter &p) {
        p.setPen(QPen(Qt::white, 1.6));
        p.setBrush(Qt::white);
        const QPointF a(6, 12), b(17, 6), c(17, 18);
        p.drawLine(a, b);
        p.drawLine(a, c);
        // The dots come after the lines and cover their ends. With half the pen they reach 3.4
        // from their centres, so the right-hand ones end at 20.4, inside the 24.
        for (QPointF point : {a, b, c})
            p.drawEllipse(point, 2.6, 2.6);
    });
}

} // namespace AudioPictures
