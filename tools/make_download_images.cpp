// Draws the chapter directory's pictures into resources/images from our own shapes: the
// bottom bar's icons "download_download_icon.png" (an arrow into a tray),
// "download_selete_icon.png" (a ticked box) and "mouse.png" (a lightning bolt for the
// one-tap fetch of the newest chapters), each 40 x 40 in white for the dark bar, and the
// row and header ticks "download_tick_off.png" and "download_tick_on.png" (22 x 22).
// Run after changing a shape:
//     build/tools/make_download_images resources/images

#include "ImageTool.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kOrange(255, 137, 48);

QImage canvas(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPen stroke(const QColor &colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QImage downloadIcon()
{
    QImage image = canvas(40);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(stroke(Qt::white, 3));
    painter.drawLine(QPointF(20, 7), QPointF(20, 25));
    painter.drawPolyline(QPolygonF({QPointF(12, 18), QPointF(20, 26), QPointF(28, 18)}));
    painter.drawPolyline(QPolygonF({QPointF(8, 26), QPointF(8, 33), QPointF(32, 33), QPointF(32, 26)}));
    return image;
}

QImage selectIcon()
{
    QImage image = canvas(40);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(stroke(Qt::white, 3));
    painter.drawRoundedRect(QRectF(8, 8, 24, 24), 4, 4);
    painter.drawPolyline(QPolygonF({QPointF(13, 20), QPointF(18, 25), QPointF(27, 14)}));
    return image;
}

QImage boltIcon()
{
    QImage image = canvas(40);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    QPainterPath bolt;
    bolt.moveTo(23, 5);
    bolt.lineTo(10, 22);
    bolt.lineTo(19, 22);
    bolt.lineTo(16, 35);
    bolt.lineTo(30, 17);
    bolt.lineTo(21, 17);
    bolt.closeSubpath();
    painter.drawPath(bolt);
    return image;
}

QImage tick(bool on)
{
    QImage image = canvas(22);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kOrange);
        painter.drawEllipse(QRectF(1, 1, 20, 20));
        painter.setPen(stroke(Qt::white, 2.2));
        painter.drawPolyline(QPolygonF({QPointF(6, 11.5), QPointF(9.5, 15), QPointF(16, 7.5)}));
    } else {
        painter.setPen(QPen(QColor(180, 180, 180), 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(1.5, 1.5, 19, 19));
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = imagetool::write(downloadIcon(), folder, QStringLiteral("download_download_icon.png"));
        ok &= imagetool::write(selectIcon(), folder, QStringLiteral("download_selete_icon.png"));
        ok &= imagetool::write(boltIcon(), folder, QStringLiteral("mouse.png"));
        ok &= imagetool::write(tick(false), folder, QStringLiteral("download_tick_off.png"));
        ok &= imagetool::write(tick(true), folder, QStringLiteral("download_tick_on.png"));
        return ok;
    });
}
