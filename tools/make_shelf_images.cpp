// Draws the bookshelf's pictures into resources/images from our own shapes: the edit
// mode's selection marks of the grid ("book_selecton.png", "book_selectoff.png") and of
// the history rows ("msg_select_on.png", "msg_select_off.png"), and the add-book tile
// of the favourites grid ("book_add.png", a dashed frame with a plus, the size of a
// cover). The build only copies the pictures; run this after changing a shape:
//     build/tools/make_shelf_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

const QColor kOrange(255, 127, 0);

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A round mark, twice the points it is shown at: filled orange with a white tick when
// on, a white ring on a dark veil when off.
QImage selectionMark(int size, bool on)
{
    QImage image = blank(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    if (on) {
        painter.setPen(QPen(Qt::white, size * 0.06));
        painter.setBrush(kOrange);
        painter.drawEllipse(circle);
        QPainterPath tick;
        tick.moveTo(size * 0.28, size * 0.52);
        tick.lineTo(size * 0.44, size * 0.68);
        tick.lineTo(size * 0.73, size * 0.36);
        painter.setPen(QPen(Qt::white, size * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(QColor(200, 200, 200), size * 0.06));
        painter.setBrush(QColor(255, 255, 255, 90));
        painter.drawEllipse(circle);
    }
    return image;
}

QImage addBookTile()
{
    // Twice the 92 x 122 points of a phone cover.
    QImage image(184, 244, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(250, 250, 250));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 200, 200), 4, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(6, 6, 172, 232), 8, 8);
    painter.setPen(QPen(QColor(190, 190, 190), 10, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(92, 82), QPointF(92, 162));
    painter.drawLine(QPointF(52, 122), QPointF(132, 122));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = imagetool::write(selectionMark(44, true), folder, QStringLiteral("book_selecton.png"));
        ok &= imagetool::write(selectionMark(44, false), folder, QStringLiteral("book_selectoff.png"));
        ok &= imagetool::write(selectionMark(36, true), folder, QStringLiteral("msg_select_on.png"));
        ok &= imagetool::write(selectionMark(36, false), folder, QStringLiteral("msg_select_off.png"));
        ok &= imagetool::write(addBookTile(), folder, QStringLiteral("book_add.png"));
        return ok;
    });
}
