// Draws the author workspace's pictures into resources/images from our own shapes: the
// create tile of my novels "my_novel_add.png" (a dashed frame with a plus on pale grey,
// the size of a cover) and the top bars' pattern "detail_header_bg.png" (a blue tile
// with faint diagonal lines, repeated across the bar). The build only copies the
// pictures; run this after changing a shape:
//     build/tools/make_author_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace {

QImage addTile()
{
    // Twice the 100 x 130 points the tile shows it at.
    QImage image(200, 260, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(246, 247, 249));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen dashed(QColor(170, 178, 190), 4, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(6, 6, 188, 248), 10, 10);
    QPen plus(QColor(150, 160, 175), 10, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(plus);
    painter.drawLine(QPointF(100, 90), QPointF(100, 170));
    painter.drawLine(QPointF(60, 130), QPointF(140, 130));
    return image;
}

QImage headerPattern()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(38, 120, 196));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 22), 3));
    // Lines that meet their neighbours across the tile's edges.
    for (int offset = -32; offset <= 32; offset += 16)
        painter.drawLine(QPointF(offset, 32), QPointF(offset + 32, 0));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = imagetool::write(addTile(), folder, QStringLiteral("my_novel_add.png"));
        ok &= imagetool::write(headerPattern(), folder, QStringLiteral("detail_header_bg.png"));
        return ok;
    });
}
