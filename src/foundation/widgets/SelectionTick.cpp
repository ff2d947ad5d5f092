/*
 * Makes a button that serves purely as an indicator: it starts hidden, takes no touches and shows
 * a different image in its selected state.
 */
#include "foundation/widgets/SelectionTick.h"

#include "platform/Button.h"
#include "platform/ImageView.h"

namespace SelectionTick {

platform::Button *make(QWidget *parent)
{
    auto *button = new platform::Button(parent);
    button->setImage(platform::imageNamed(QStringLiteral("download_tick_off")));
    button->setImage(platform::imageNamed(QStringLiteral("download_tick_on")), platform::Button::State::Selected);
    button->setUserInteractionEnabled(false);
    button->hide();
    return button;
}

} // namespace SelectionTick
