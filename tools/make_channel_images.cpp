// Draws the pictures of the channel, category and search pages from our own shapes:
// the category pictures "fenlei_01.jpg" to "fenlei_09.jpg" (a tinted square with a few
// shapes that differ by category) in the resources folder, and "search_field_icon.png"
// (a grey magnifier for the white search box) in resources/images. Run after changing a
// shape:
//     build/tools/make_channel_images resources

#include "ImageTool.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QImage searchFieldIcon()
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 150, 150), 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QPointF(27, 27), 11, 11);
    painter.drawLine(QPointF(35, 35), QPointF(44, 44));
    return image;
}

// Category n: a hue of its own, a gradient and n-dependent shapes.
QImage category(int n)
{
    const int side = 240;
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = QColor::fromHsv((n * 37 + 10) % 360, 120, 200);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, base.lighter(130));
    gradient.setColorAt(1, base.darker(130));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawEllipse(QPointF(side * 0.72, side * 0.3), side * 0.22, side * 0.22);
    painter.setBrush(QColor(255, 255, 255, 45));
    for (int i = 0; i < n % 4 + 2; ++i)
        painter.drawRoundedRect(QRectF(24 + i * 34, side * 0.58 - i * 12, 26, side * 0.3 + i * 12), 6, 6);
    // An open book in the lower corner.
    QPainterPath book;
    book.moveTo(side * 0.55, side * 0.86);
    book.quadTo(side * 0.68, side * 0.78, side * 0.8, side * 0.86);
    book.quadTo(side * 0.92, side * 0.78, side * 0.98, side * 0.86);
    book.lineTo(side * 0.98, side * 0.66);
    book.quadTo(side * 0.92, side * 0.58, side * 0.8, side * 0.66);
    book.quadTo(side * 0.68, side * 0.58, side * 0.55, side * 0.66);
    book.closeSubpath();
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawPath(book);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &resources) {
        bool ok = imagetool::write(searchFieldIcon(), QDir(resources.filePath(QStringLiteral("images"))),
                                   QStringLiteral("search_field_icon.png"));
        for (int n = 1; n <= 9; ++n) {
            const QString name = QStringLiteral("fenlei_%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
            const bool saved = category(n).save(resources.filePath(name), "JPG", 88);
            std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(resources.filePath(name)));
            ok &= saved;
        }
        return ok;
    });
}
