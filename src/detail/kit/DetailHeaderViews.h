#pragma once
// The head the novel and comic detail pages share, white over the page's header
// background: the cover, the name, the stars, the type badge, the serial state, the sign
// badge and the author line, in one view the cell adds its own lines to. Each page gives
// its cover's top and size, the room its type badge leaves around the text and the
// state's width; the rest stands where the cover puts it.

#include <QSizeF>

class QKStarRatingView;
namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

struct DetailHeaderViews {
    struct Metrics {
        qreal top = 0;
        QSizeF cover;
        qreal typePadding = 0;
        qreal stateWidth = 0;
    };
    static constexpr qreal kSide = 15;

    DetailHeaderViews();
    DetailHeaderViews(const DetailHeaderViews &) = delete;
    DetailHeaderViews &operator=(const DetailHeaderViews &) = delete;

    // Places the shared views in a head `width` wide; answers the text column's left edge.
    qreal layout(qreal width, const Metrics &metrics);

    platform::View *const main;
    platform::ImageView *const cover;
    platform::Label *const name;
    QKStarRatingView *const stars;
    platform::Label *const type;
    platform::Label *const state;
    platform::Label *const sign;
    platform::Label *const author;
};
