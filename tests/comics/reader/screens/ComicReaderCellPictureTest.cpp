// A picture of the vertical flow is drawn from a copy scaled once to its cell's pixels:
// the cell shows what drawing the picture itself shows, also after the picture or the
// cell's height changes.

#include "comics/reader/screens/reader/ComicReaderCollectionViewCell.h"
#include "platform/ImageView.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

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

// Every whole row the same; a last row the picture covers only in part is blended with
// what lies under it in two steps instead of one, and may differ by rounding.
void expectSamePicture(const QImage &got, const QImage &expected, qreal height)
{
    ASSERT_EQ(got.size(), expected.size());
    const int wholeRows = int(height);
    for (int y = 0; y < got.height(); ++y) {
        const int allowed = y < wholeRows ? 0 : 3;
        int worst = 0;
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
        }
        ASSERT_LE(worst, allowed) << "row " << y << " of a picture " << height << " points high";
    }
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
        {375.0 * 1000 / 720, page(QSize(375, 521), 200)}, // another picture in the same cell
        {375.0 * 1280 / 720, page(QSize(375, 667), 90)},  // the cell resized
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
        for (int paint = 0; paint < 2; ++paint)
            expectSamePicture(shown(*cell.imageView()), expected, step.height);
    }
}
