#pragma once
// The player's pictures, drawn from our own shapes at the size they are shown: the
// floating button's default disc, the slider's thumb and the control glyphs.

#include <QImage>

namespace AudioPictures {

QImage enter();    // the floating button's picture before a cover arrives (44 x 44)
QImage drag();     // the slider's thumb (16 x 16)
QImage bigPlay();  // the header's large play button (60 x 60)
QImage pause();    // 32 x 32
QImage previous(); // 32 x 32
QImage next();     // 32 x 32
QImage share();    // 24 x 24

} // namespace AudioPictures
