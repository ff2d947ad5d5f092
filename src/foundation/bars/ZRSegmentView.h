#pragma once
// A fixed row of equal-width tab buttons made from a list of titles, with a slider under
// the selected tab, optional hairlines between tabs and along the bottom. Every layout
// pass (and addAll) rebuilds it from the current titles and style, then selects the tab
// at selectBtnIndex. A selection (a tap or selectIndex) takes effect one turn of the main
// run loop later: the tab is marked, selectBtnIndex follows, the delegate hears the index
// and the slider slides under the tab.

#include "foundation/bars/ZRTabStrip.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
} // namespace platform

class ZRSegmentView;

class ZRSegmentViewDelegate {
public:
    virtual ~ZRSegmentViewDelegate() = default;
    virtual void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag)
    {
        Q_UNUSED(bar)
        Q_UNUSED(tag)
    }
};

class ZRSegmentView : public ZRTabStrip {
    Q_OBJECT
public:
    static constexpr double slideSeconds = 0.2;

    ZRSegmentView(const QRectF &frame, const QList<platform::View *> &views, const QStringList &buttonNames,
                  QWidget *parent = nullptr);
    static ZRSegmentView *scrollWithFrame(const QRectF &frame, const QList<platform::View *> &views,
                                          const QStringList &buttonNames, QWidget *parent = nullptr);

    // Rebuilds the whole bar now.
    void addAll();
    // Selects that tab as a tap would; an index outside the tabs is ignored.
    void selectIndex(int index);
    // New titles for the tabs when there are as many as tabs, until the next build.
    void updateButtonTitles(const QStringList &titles);
    // The tabs' action.
    void changed(platform::Button *button);

    void setBarButtonNames(const QStringList &names) { m_barButtonNames = names; }
    void setXl_buttonFont(double size) { m_buttonFont = size; }
    void setXl_buttonColorNormal(const QColor &color) { m_buttonColorNormal = color; }
    void setXl_buttonColorSelected(const QColor &color) { m_buttonColorSelected = color; }
    void setXl_topBackColor(const QColor &color) { m_topBackColor = color; }
    void setXl_sliderColor(const QColor &color) { m_sliderColor = color; }
    platform::ImageView *xl_bottomSliderBackImageView() const { return m_bottomLine; }
    void setXl_bottomSliderColor(const QColor &color) { m_bottomSliderColor = color; }
    void setXl_splitWidth(double width) { m_splitWidth = width; }
    void setXl_splitHeight(double height) { m_splitHeight = height; }
    void setXl_bottonLineHeight(double height) { m_bottonLineHeight = height; }
    void setXl_splitColor(const QColor &color) { m_splitColor = color; }
    ZRSegmentViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZRSegmentViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void layoutSubviews() override;

private:
    QPointer<platform::ImageView> m_bottomLine;
    QColor m_bottomSliderColor;
    double m_splitWidth = 0;
    double m_splitHeight = 0;
    double m_bottonLineHeight = 0;
    double m_slideHeight = 0;
    QColor m_splitColor;
    ZRSegmentViewDelegate *m_delegate = nullptr;
};
