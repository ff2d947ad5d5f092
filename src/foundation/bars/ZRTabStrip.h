#pragma once
// What the fixed tab bars (ZRSegmentView, ZRCircleHeaderBarView) share: the views and
// titles they are made with, the tabs, strip, slider and background picture of their last
// build, and which tab is selected.

#include "foundation/bars/ZRBarAppearance.h"
#include "platform/ImageView.h"
#include "platform/View.h"

#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
} // namespace platform

class ZRTabStrip : public platform::View, public ZRBarAppearance {
    Q_OBJECT
public:
    int selectBtnIndex() const { return m_selectBtnIndex; }
    // Stored only; the next build selects it.
    void setSelectBtnIndex(int index) { m_selectBtnIndex = index; }
    QStringList barButtonNames() const { return m_barButtonNames; }
    QList<platform::Button *> buttons() const { return m_buttons; }
    platform::View *headBarScroll() const { return m_headBarScroll; }
    platform::View *sliderView() const { return m_sliderView; }

protected:
    ZRTabStrip(const QRectF &frame, const QList<platform::View *> &views, const QStringList &buttonNames, QWidget *parent);
    // Marks the tab a selection asked for once its turn comes, alone, and keeps its index:
    // the asked tab, or the one at its place when a build has remade the tabs since. Null
    // when there is none.
    platform::Button *markSelected(const QPointer<platform::Button> &asked, int tag);

    int m_selectBtnIndex = 0;
    QList<platform::View *> m_views;
    QStringList m_barButtonNames;
    QPointer<platform::View> m_headBarScroll;
    QPointer<platform::View> m_sliderView;
    QPointer<platform::ImageView> m_backImageView;
    QList<platform::Button *> m_buttons;
};
