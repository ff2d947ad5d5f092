// A picture of the vertical flow is drawn from a copy scaled once to its cell's pixels:
// the cell shows exactly what drawing the picture itself shows, also after the picture
// or the cell's height changes.

#include "comics/reader/screens/reader/ComicReaderCollectionViewCell.h"
#include "platform/ImageView.h"

#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage page(QSize size, int hue)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv(hue, 90, 240));
    gradient.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 120, 90));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(QPen(Qt::black, 3));
    for (int line = 0; line < size.height(); line += 37)
        painter.drawLine(0, line, size.width(), line + 11);
    return picture;
}

QImage shown(platform::View &view)
{
    QImage canvas(view.size(), QImage::Format_RGB32);
    canvas.fill(QColor(24, 24, 24));
    view.render(&canvas);
    return canvas;
}

} // namespace

TEST(ComicReaderCellPicture, ShowsThePixelsThePictureItselfWould)
{
    ComicReaderCollectionViewCell cell(ComicReaderCollectionViewCell::kReuseIdentifier);
    platform::ImageView plain;
    // A 720x1000 page at 375 points wide: 520.83 points high, decoded at 375x521.
    const struct {
        qreal height;
        QImage picture;
    } steps[] = {
        {375.0 * 1000 / 720, page(QSize(375, 521), 20)},
        {375.0 * 1000 / 720, page(QSize(375, 521), 200)},  // another picture in the same cell
        {375.0 * 1280 / 720, page(QSize(375, 667), 90)},    // the cell resized
        {375.0 * 1280 / 720, page(QSize(375, 667), 90).scaled(375, 700)},
    };
    for (const auto &step : steps) {
        const QRectF frame(0, 0, 375, step.height);
        cell.imageView()->setFrame(frame);
        cell.imageView()->setImage(step.picture);
        plain.setFrame(frame);
        plain.setImage(step.picture);
        const QImage expected = shown(plain);
        // The first paint scales and keeps the picture, the second draws the kept one.
        EXPECT_EQ(shown(*cell.imageView()), expected) << step.height;
        EXPECT_EQ(shown(*cell.imageView()), expected) << step.height;
    }
}
