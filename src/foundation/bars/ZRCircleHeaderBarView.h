#pragma once
// The title row of the tablet store front: fixed tabs 100 points wide and 44 high, with
// a 3-point slider under the selected title as wide as its text plus 20. Every layout
// pass (and addAll) rebuilds it and selects selectBtnIndex again. A selection (a tap or
// changed()) takes effect one main-queue turn later: the tab is marked, selectBtnIndex
// follows, the delegate hears the index and the slider slides under the title in 0.2 s.
//
// While the owner's pages are dragged it moves the slider itself: the slider's resting
// left edge is its built origin plus a translation (setSliderTranslation).

#include "foundation/bars/ZRTabStrip.h"
#include "platform/Label.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
}

class ZRCircleHeaderBarViewDelegate {
public:
    virtual ~ZRCircleHeaderBarViewDelegate() = default;
    virtual void headBarScrollView(qint64 index) { Q_UNUSED(index) }
};

class ZRCircleHeaderBarView : public ZRTabStrip {
    Q_OBJECT
public:
    static constexpr qreal kTabWidth = 100;
    static constexpr qreal kTabHeight = 44;
    static constexpr double kSlideSeconds = 0.2;

    ZRCircleHeaderBarView(const QRectF &frame, const QList<platform::View *> &views, const QStringList &buttonNames,
                          QWidget *parent = nullptr);
    static ZRCircleHeaderBarView *scrollWithFrame(const QRectF &frame, const QList<platform::View *> &views,
                                                  const QStringList &buttonNames, QWidget *parent = nullptr);

    void addAll();
    void changed(platform::Button *button);

    ZRCircleHeaderBarViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZRCircleHeaderBarViewDelegate *delegate) { m_delegate = delegate; }

    // Markers an owner may attach; the bar neither makes nor places them.
    platform::Label *rowLbl() const { return m_rowLbl; }

    // The slider's left edge as built, and its translation from there.
    qreal sliderOrigin() const { return m_sliderOrigin; }
    qreal sliderTranslation() const;
    void setSliderTranslation(qreal x);
    void setSliderWidth(qreal width);

    // A title's width in the bar's font.
    static qreal titleWidth(const QString &title, qreal pointSize = 19);

protected:
    void layoutSubviews() override;

private:
    double m_blankBtnWidth = 0;
    qreal m_sliderOrigin = 0;
    QPointer<platform::Label> m_rowLbl;
    QPointer<platform::ImageView> m_leftImg;
    QPointer<platform::ImageView> m_rightImg;
    ZRCircleHeaderBarViewDelegate *m_delegate = nullptr;
};
