#pragma once
// Image helpers: strong JPEG compression for uploads and aspect-fit sizes.

#include <QImage>
#include <QSizeF>
#include <QString>

namespace platform {
class ImageView;
}

namespace UIImageZRCompressToJPG {
// The image through JPEG at quality 0.2 and back, at the image's own scale.
QImage imageForCompressJPG(const QImage &image);
// Writes that JPEG atomically into the caches folder under a fresh "<uuid>.png" name
// (32 lower-case hexadecimal digits; the content is JPEG whatever the extension says)
// and returns its full path; a null text when it cannot be written.
QString pathForCompressJPG(const QImage &image);
} // namespace UIImageZRCompressToJPG

namespace UIImageZRUtil {
// The largest size of the image's shape that fits `box`, scaled up or down.
QSizeF sizeThatFits(const QSizeF &imageSize, const QSizeF &box);
QSizeF sizeThatFits(const QImage &image, const QSizeF &box);
} // namespace UIImageZRUtil

namespace UIImageViewZRUtil {
// sizeThatFits of the view's image for the view's bounds.
QSizeF contentSize(const platform::ImageView *view);
} // namespace UIImageViewZRUtil
