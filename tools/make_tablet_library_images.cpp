// Draws the tablet store front's ranking menu pictures into resources/images from our
// own shapes: "lib_icon_novel_new.png" (an open book with a spark, the new-book
// ranking) and "lib_jap_novel_rq.png" (a laurel wreath, open at the top, round the row's
// glyph of the Japanese light-novel rankings), white on clear, for the dark menu column; and
// "novel_cover_default_bg.png", the newest page's cover placeholder (a pale cover with
// a closed book in outline). The build only
// copies the pictures; run this after changing a shape:
//     build/tools/make_tablet_library_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace {

QImage canvas()
{
    QImage image(44, 44, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage newBookIcon()
{
    QImage image = canvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath book;
    book.moveTo(22, 16);
    book.cubicTo(17, 12, 11, 12, 6, 14);
    book.lineTo(6, 34);
    book.cubicTo(11, 32, 17, 32, 22, 36);
    book.cubicTo(27, 32, 33, 32, 38, 34);
    book.lineTo(38, 14);
    book.cubicTo(33, 12, 27, 12, 22, 16);
    book.lineTo(22, 36);
    painter.drawPath(book);
    // The spark over the right page.
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    QPainterPath spark;
    spark.moveTo(34, 2);
    spark.lineTo(35.6, 7.4);
    spark.lineTo(41, 9);
    spark.lineTo(35.6, 10.6);
    spark.lineTo(34, 16);
    spark.lineTo(32.4, 10.6);
    spark.lineTo(27, 9);
    spark.lineTo(32.4, 7.4);
    spark.closeSubpath();
    painter.drawPath(spark);
    return image;
}

// A laurel wreath open at the top: two branches of leaves rising from a knot at the
// bottom, around the row's glyph, which the menu draws over the middle of the picture.
QImage japaneseRankingIcon()
{
    QImage image = canvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(22, 22);
    const qreal radius = 18.5;
    for (const int side : {-1, 1}) {
        // The branch: an arc from the knot (straight down) to about two o'clock.
        QPainterPath branch;
        for (int step = 0; step <= 24; ++step) {
            const qreal angle = qDegreesToRadians(90.0 - side * 120.0 * step / 24);
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
            if (step == 0)
                branch.moveTo(at);
            else
                branch.lineTo(at);
        }
        painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(branch);
        // Leaves along the outside of the branch, each lying along it and leaning up
        // towards the open top.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (int leaf = 0; leaf < 5; ++leaf) {
            const qreal degrees = 90.0 - side * (22.0 + 22.0 * leaf);
            const qreal angle = qDegreesToRadians(degrees);
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * (radius + 2.0);
            painter.save();
            painter.translate(at);
            painter.rotate(degrees - side * 70.0);
            painter.drawEllipse(QRectF(-3.6, -1.7, 7.2, 3.4));
            painter.restore();
        }
    }
    return image;
}

QImage coverPlaceholder()
{
    QImage image(120, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(236, 232, 226));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 192, 182), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // A closed book standing in the middle, its spine on the left.
    painter.drawRoundedRect(QRectF(38, 50, 44, 60), 4, 4);
    painter.drawLine(QPointF(46, 50), QPointF(46, 110));
    painter.drawLine(QPointF(54, 66), QPointF(74, 66));
    painter.drawLine(QPointF(54, 76), QPointF(70, 76));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = imagetool::write(newBookIcon(), folder, QStringLiteral("lib_icon_novel_new.png"));
        ok &= imagetool::write(japaneseRankingIcon(), folder, QStringLiteral("lib_jap_novel_rq.png"));
        ok &= imagetool::write(coverPlaceholder(), folder, QStringLiteral("novel_cover_default_bg.png"));
        return ok;
    });
}
