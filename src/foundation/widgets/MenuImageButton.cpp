#include "foundation/widgets/MenuImageButton.h"

#include "platform/Button.h"
#include "platform/ImageView.h"

namespace MenuImageButton {

platform::Button *create(const QString &normal, const QString &selected, QWidget *parent)
{
    auto *button = new platform::Button(parent);
    button->setImage(platform::imageNamed(normal), platform::Button::State::Normal);
    const QImage pressed = platform::imageNamed(selected);
    button->setImage(pressed, platform::Button::State::Highlighted);
    button->setImage(pressed, platform::Button::State::Selected);
    return button;
}

} // namespace MenuImageButton
