#include "audio/screens/AudioPictures.h"

#include "foundation/values/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace AudioPictures {

namespace {

QImage canvas(int side)
{
    QImage image(side * 2, side * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    return image;
}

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
    QImage image = canvas(44);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(0, 0, 44, 44));
    p.setBrush(QColor(90, 90, 90));
    p.drawEllipse(QRectF(8, 8, 28, 28));
    p.setBrush(Palette::mediaOrange);
    p.drawEllipse(QRectF(16, 16, 12, 12));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(20, 20, 4, 4));
    return image;
}

QImage drag()
{
    QImage image = canvas(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Palette::mediaOrange, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    return image;
}

QImage bigPlay()
{
    QImage image = canvas(60);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(QRectF(1, 1, 58, 58));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(triangle(QRectF(23, 17, 20, 26), true));
    return image;
}

QImage pause()
{
    QImage image = canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(9, 7, 5, 18), 1.5, 1.5);
    p.drawRoundedRect(QRectF(18, 7, 5, 18), 1.5, 1.5);
    return image;
}

QImage previous()
{
    QImage image = canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 9, 3, 14));
    p.drawPath(triangle(QRectF(11, 9, 13, 14), false));
    return image;
}

QImage next()
{
    QImage image = canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(triangle(QRectF(8, 9, 13, 14), true));
    p.drawRect(QRectF(21, 9, 3, 14));
    return image;
}

QImage share()
{
    QImage image = canvas(24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(Qt::white);
    const QPointF a(6, 12), b(17, 6), c(17, 18);
    p.drawLine(a, b);
    p.drawLine(a, c);
    for (QPointF point : {a, b, c})
        p.drawEllipse(point, 2.6, 2.6);
    return image;
}

} // namespace AudioPictures
