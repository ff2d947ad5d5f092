#pragma once
// The photo album's stand-in: a "Pictures" folder at the sandbox's root, where saved
// pictures land as PNG files under names of their own.

#include <QString>

#include <functional>

class QImage;

namespace platform::PhotoAlbum {

QString path();

// Writes `image` as a new file of the album; `completion` then runs on the main thread
// with the error, empty when the picture was saved. Main thread.
void saveImage(const QImage &image, std::function<void(const QString &error)> completion);

} // namespace platform::PhotoAlbum
