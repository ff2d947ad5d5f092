#pragma once
// Where a text's dark ink lies in a picture of it over a light ground.

#include <QImage>
#include <QTransform>

#include <utility>

namespace darkink {

// The first and last rows of `image` holding a pixel darker than half light; -1 for none.
inline std::pair<int, int> rows(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// The same for the columns.
inline std::pair<int, int> columns(const QImage &image)
{
    return rows(image.transformed(QTransform(0, 1, 1, 0, 0, 0)));
}

} // namespace darkink
