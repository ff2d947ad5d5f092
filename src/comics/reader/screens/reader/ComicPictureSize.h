#pragma once
// The size a picture address announces in its query ("...png?w=720&h=1000"), so pages
// and the strip are laid out before any picture has arrived. Only a query of at least
// two "&"-separated parts counts; parts without "=" are skipped; a missing value is 0.

#include <QSizeF>
#include <QString>

namespace ComicPictureSize {

QSizeF fromUrl(const QString &url);

} // namespace ComicPictureSize
