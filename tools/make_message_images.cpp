// Draws the private messages' pictures into resources/images from our own shapes: the
// tablet chat bubbles "message_left_bg.png" (white, its tail on the left) and
// "message_right_bg.png" (blue, its tail on the right), drawn so that stretching the
// pixel column at 13 (left) or 5 (right) and the row at 25 keeps corners and tail;
// the phone bubbles' tails "msg_left_tri.png" and "msg_right_tri.png"; and the hairline
// "acc_line.png" under the compose page's recipient row; the conversation row's unread
// dot "msg_new_dot.png" and its disclosure arrow "msg_right_arrow.png" (drawn at twice
// their 5 x 5 and 7.5 x 13 points). Run after changing a shape:
//     build/tools/make_message_images resources/images

#include "ImageTool.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A rounded box 8 points in from the tail's side, with the tail near the top.
QImage bubble(bool tailLeft, const QColor &fill, const QColor &border)
{
    const int width = 44;
    const int height = 44;
    QImage image = canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = 8;
    const QRectF box = tailLeft ? QRectF(inset + 0.5, 0.5, width - inset - 1.5, height - 1)
                                : QRectF(0.5, 0.5, width - inset - 1.5, height - 1);
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    QPainterPath tail;
    if (tailLeft) {
        tail.moveTo(box.left() + 1, 10);
        tail.lineTo(0.5, 16);
        tail.lineTo(box.left() + 1, 20);
    } else {
        tail.moveTo(box.right() - 1, 10);
        tail.lineTo(width - 0.5, 16);
        tail.lineTo(box.right() - 1, 20);
    }
    tail.closeSubpath();
    path = path.united(tail);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawPath(path);
    return image;
}

// A triangle pointing down, its tip towards the bubble's outer side.
QImage triangle(bool left, const QColor &fill)
{
    const int size = 8;
    QImage image = canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(size, 0);
    path.lineTo(left ? 0 : size, size);
    path.closeSubpath();
    painter.drawPath(path);
    return image;
}

QImage line()
{
    QImage image = canvas(4, 1);
    image.fill(QColor(221, 221, 221));
    return image;
}

QImage dot()
{
    QImage image = canvas(10, 10);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 59, 48));
    painter.drawEllipse(QRectF(0.5, 0.5, 9, 9));
    return image;
}

// A chevron pointing right.
QImage arrow()
{
    QImage image = canvas(15, 26);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(187, 187, 187), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(2.5, 2.5);
    path.lineTo(12.5, 13);
    path.lineTo(2.5, 23.5);
    painter.drawPath(path);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = imagetool::write(bubble(true, Qt::white, QColor(214, 214, 214)), folder,
                                   QStringLiteral("message_left_bg.png"));
        ok &= imagetool::write(bubble(false, QColor(43, 144, 240), QColor(33, 124, 214)), folder,
                               QStringLiteral("message_right_bg.png"));
        ok &= imagetool::write(triangle(true, QColor(227, 227, 227)), folder, QStringLiteral("msg_left_tri.png"));
        ok &= imagetool::write(triangle(false, QColor(255, 102, 0)), folder, QStringLiteral("msg_right_tri.png"));
        ok &= imagetool::write(line(), folder, QStringLiteral("acc_line.png"));
        ok &= imagetool::write(dot(), folder, QStringLiteral("msg_new_dot.png"));
        ok &= imagetool::write(arrow(), folder, QStringLiteral("msg_right_arrow.png"));
        return ok;
    });
}
