#include "reader/engine/pages/PageBars.h"

#include "foundation/values/AppFont.h"
#include "platform/Battery.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "platform/WallClock.h"
#include "reader/engine/pages/SinglePagerViewController.h"

#include <QDateTime>

void PageBars::make(platform::View *root)
{
    title = new platform::Label(root);
    title->setFont(AppFont::hyQiHei(12));
    title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bottom = new platform::View(root);
    batteryContainer = new platform::View(bottom);
    time = new platform::Label(bottom);
    time->setFont(AppFont::hyQiHei(11));
    percent = new platform::Label(bottom);
    percent->setFont(AppFont::hyQiHei(11));
    percent->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void PageBars::makeBattery()
{
    battery = new platform::BatteryView(batteryContainer);
    battery->setFrame(QRectF(0, 0, 16, 16));
    battery->setLevel(platform::Battery::level());
}

void PageBars::layout(QSizeF box)
{
    const qreal side = SinglePagerViewController::kSideMargin;
    title->setFrame(QRectF(side, 6, box.width() - 2 * side, 20));
    bottom->setFrame(QRectF(side, box.height() - SinglePagerViewController::kBottomMargin + 2, box.width() - 2 * side, 18));
    batteryContainer->setFrame(QRectF(0, 1, 16, 16));
    time->setFrame(QRectF(22, 0, 60, 18));
    percent->setFrame(QRectF(90, 0, bottom->frame().width() - 90, 18));
}

void PageBars::tint(const QColor &text)
{
    for (platform::Label *label : {title, time, percent})
        label->setTextColor(text);
    if (battery)
        battery->setTintColor(text);
}

void PageBars::updateClock()
{
    time->setText(SinglePagerViewController::clockText(platform::WallClock::now().time()));
    if (battery)
        battery->setLevel(platform::Battery::level());
}
