#include "detail/kit/DetailHeaderViews.h"

#include "detail/kit/DetailLook.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

DetailHeaderViews::DetailHeaderViews()
    : main(new platform::View),
      cover(new platform::ImageView),
      name(DetailLook::label(18, Qt::white)),
      stars(new QKStarRatingView(QRectF(0, 0, 110, 12))),
      type(DetailLook::label(10, Qt::white)),
      state(DetailLook::label(11, QColor(255, 255, 255, 220))),
      sign(DetailLook::label(10, Qt::white)),
      author(DetailLook::label(12, QColor(255, 255, 255, 230)))
{
    main->setBackgroundColor(Qt::transparent);
    stars->setUserInteractionEnabled(false);
    stars->setIsEnableChange(false);
    type->setBackgroundColor(Palette::detailRose);
    type->layer()->setCornerRadius(3);
    type->layer()->setMasksToBounds(true);
    sign->layer()->setBorderWidth(0);
    sign->setHidden(true);
    cover->setImage(StoreFrontStyle::defaultCover());
    for (platform::View *view : std::initializer_list<platform::View *>{cover, name, stars, type, state, sign, author})
        main->addSubview(view);
}

qreal DetailHeaderViews::layout(qreal width, const Metrics &metrics)
{
    const qreal top = metrics.top;
    cover->setFrame(QRectF(QPointF(kSide, top), metrics.cover));
    const qreal x = kSide + metrics.cover.width() + 12;
    const qreal textWidth = width - x - kSide;
    name->setFrame(QRectF(x, top, textWidth, 24));
    stars->setFrame(QRectF(x, top + 30, 110, 12));
    const qreal typeWidth = platform::TextMeasure::boundingSize(type->text(), type->font(), 200).width() + metrics.typePadding;
    type->setFrame(QRectF(x, top + 50, typeWidth, 16));
    state->setFrame(QRectF(x + typeWidth + 8, top + 50, metrics.stateWidth, 16));
    sign->setFrame(QRectF(x + typeWidth + (metrics.stateWidth + 12), top + 50, 36, 16));
    author->setFrame(QRectF(x, top + 72, textWidth, 18));
    return x;
}
