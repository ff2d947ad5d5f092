#include "foundation/bars/ZRTabStrip.h"

#include "platform/Button.h"

ZRTabStrip::ZRTabStrip(const QRectF &frame, const QList<platform::View *> &views, const QStringList &buttonNames,
                       QWidget *parent)
    : platform::View(frame, parent), m_views(views), m_barButtonNames(buttonNames)
{
}

platform::Button *ZRTabStrip::markSelected(const QPointer<platform::Button> &asked, int tag)
{
    platform::Button *selected = asked && m_buttons.contains(asked.data()) ? asked.data() : m_buttons.value(tag);
    if (!selected)
        return nullptr;
    for (platform::Button *each : std::as_const(m_buttons))
        each->setSelected(false);
    selected->setSelected(true);
    m_selectBtnIndex = tag;
    return selected;
}
