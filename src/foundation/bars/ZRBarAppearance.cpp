/*
 * Applies the look held in the shared fields to one button or slider at a time, so a bar must fill
 * in those fields before calling either method.
 */
#include "foundation/bars/ZRBarAppearance.h"

#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/View.h"

using platform::Button;

void ZRBarAppearance::styleTab(Button *tab, const QString &title, int tag) const
{
    tab->setTitleFont(AppFont::hyQiHei(m_buttonFont));
    tab->setTitle(title, Button::State::Normal);
    tab->setTitle(title, Button::State::Selected);
    tab->setTitleColor(m_buttonColorNormal, Button::State::Normal);
    tab->setTitleColor(m_buttonColorSelected, Button::State::Selected);
    tab->setTag(tag);
    tab->setBackgroundColor(Qt::transparent);
}

void ZRBarAppearance::styleSlider(platform::View *slider, const QColor &unset) const
{
    slider->setBackgroundColor(m_sliderColor.isValid() ? m_sliderColor : unset);
    // A corner value of 0 counts as unset and gives a radius of 5; without the flag the layer's
    // radius is left alone.
    if (m_isSliderCorner)
        slider->layer()->setCornerRadius(m_sliderCorner != 0 ? m_sliderCorner : 5);
}
