/*
 * Builds a tip label inside a plain view and sizes both together with the list beneath; the struct
 * keeps bare pointers, since the Qt parent owns the widgets.
 */
#include "reader/menus/EmptyListCover.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "platform/View.h"

EmptyListCover EmptyListCover::make(QWidget *parent)
{
    EmptyListCover cover;
    cover.view = new platform::View(parent);
    cover.view->setBackgroundColor(Qt::white);
    cover.view->setHidden(true);
    cover.tips = new platform::Label(cover.view);
    cover.tips->setTextAlignment(Qt::AlignCenter);
    cover.tips->setFont(AppFont::hyQiHei(15));
    cover.tips->setTextColor(Palette::textLight);
    return cover;
}

void EmptyListCover::layout(platform::View *list, const QRectF &box) const
{
    list->setFrame(box);
    view->setFrame(box);
    // The label sits in the cover's own coordinates, so a 320 by 480 box gives x 10, y 160, width
    // 300. Below a width of 20, qMax holds it at zero.
    tips->setFrame(QRectF(10, box.height() / 3, qMax<qreal>(0, box.width() - 20), 30));
}
