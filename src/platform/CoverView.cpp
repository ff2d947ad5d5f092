#include "platform/CoverView.h"

#include "platform/Application.h"

namespace platform {

CoverView::CoverView()
{
    setBackgroundColor(QColor(0, 0, 0, 100));
    m_card = new View(this);
    m_card->setBackgroundColor(QColor(248, 248, 248));
    m_card->layer()->setCornerRadius(12);
    m_card->layer()->setMasksToBounds(true);
}

bool CoverView::coverKeyWindow()
{
    Window *window = Window::keyWindow();
    if (!window)
        return false;
    setParent(window);
    setFrame(window->bounds());
    View::show();
    raise();
    layoutSubviews();
    return true;
}

} // namespace platform
