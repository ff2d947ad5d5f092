#pragma once
// Tab buttons and the pages they select in one view: a strip of 58-point tabs with a
// slider, and a paging area one screen wide per tab in the top H - 49 points (the strip
// sits in the band below it). The slider follows the finger while the pages are dragged
// (one tab per page); when the pages come to rest the tab of the page reached is
// selected and, with more than five tabs, the strip scrolls to keep it in view. A tap
// on a tab jumps to its page without any drag report. Taps, drags and rests are handled
// one main-queue turn later and read the offsets then.
//
// A "+1" label at the strip's right end can rise into view and fade again
// (displayRowLabel) while the second tab's title grows bold. Its heights (8 points
// hidden, 0 shown) are counted from the strip's top.
//
// The delegate hears the three calls of the circle content views: changeHeadBarSlider
// while dragging (the slider's translation, the tab the drag began on), headBarSlider
// at rest (the slider's translation, 0, the page) and contentBarScroll when the strip
// moves (its new offset, the tab the drag began on).

#include "foundation/bars/ZRBarAppearance.h"
#include "foundation/bars/ZRCircleContentScrollView.h"
#include "foundation/bars/ZRCircleContentView.h"
#include "platform/ClockTimer.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
}

using ZRCircleMenuScrollViewDelegate = ZRCircleContentViewDelegate;

class ZRCircleMenuScrollView : public platform::View, public ZRBarAppearance {
    Q_OBJECT
public:
    static constexpr qreal kTabWidth = 58;
    static constexpr qreal kTabHeight = 44;
    static constexpr qreal kStripBand = 49;
    static constexpr qreal kStripInset = 26;
    static constexpr double kSlideSeconds = 0.2;
    static constexpr double kSettleSeconds = 0.3;
    static constexpr double kRowLabelSeconds = 2.0;
    static constexpr double kRowLabelPause = 1.0;

    ZRCircleMenuScrollView(const QRectF &frame, const QList<platform::View *> &views, const QStringList &buttonNames,
                           QWidget *parent = nullptr);
    ~ZRCircleMenuScrollView() override;
    static ZRCircleMenuScrollView *scrollWithFrame(const QRectF &frame, const QList<platform::View *> &views,
                                                   const QStringList &buttonNames, QWidget *parent = nullptr);

    void addAll();
    void changed(platform::Button *button);
    void displayRowLabel();
    void hiddleRowLabel();

    // The paging area's delegate role.
    void scrollViewWillBeginDragging();
    void scrollViewDidScroll();
    void scrollViewDidEndDecelerating();

    // A title's width in the system font at 17 points.
    static qreal titleWidth(const QString &title);
    // The main screen's width: one page.
    static qreal screenWidth();

    QList<platform::Button *> buttons() const { return m_buttons; }
    QStringList barButtonNames() const { return m_barButtonNames; }
    platform::ScrollView *headBarScroll() const { return m_headBarScroll; }
    platform::ScrollView *contentscroll() const { return m_contentscroll; }
    platform::View *sliderView() const { return m_sliderView; }
    platform::Label *rowLbl() const { return m_rowLbl; }
    ZRCircleContentScrollView *tutorialView() const { return m_tutorialView; }
    int selectBtnIndex() const { return m_selectBtnIndex; }
    qreal blankBtnWidth() const { return m_blankBtnWidth; }
    // The slider's translation from its built place.
    qreal sliderTranslation() const { return m_sliderTranslation; }
    ZRCircleMenuScrollViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZRCircleMenuScrollViewDelegate *delegate) { m_delegate = delegate; }

private:
    void addContentScroll();
    void addHeadBar();
    void setSlider(qreal width, qreal translation);
    void slideSlider(qreal width, qreal translation);
    void scrollStripTo(qreal x);
    void showTutorialView(int index);
    platform::Button *secondButton() const;

    QList<platform::Button *> m_buttons;
    QList<platform::View *> m_views;
    QStringList m_barButtonNames;
    QPointer<platform::Label> m_rowLbl;
    QPointer<ZRCircleContentScrollView> m_tutorialView;
    QPointer<platform::ScrollView> m_headBarScroll;
    QPointer<platform::View> m_headBarBack;
    QPointer<platform::ScrollView> m_contentscroll;
    QPointer<platform::View> m_sliderView;
    ZRCircleMenuScrollViewDelegate *m_delegate = nullptr;

    int m_selectBtnIndex = 0;
    // The page under the left edge when the drag began: the page a short drag returns to.
    int m_dragStartPage = 0;
    qreal m_blankBtnWidth = 0;
    qreal m_sliderTranslation = 0;
    // Set while a tap moves the pages: the move is not a drag.
    bool m_jumping = false;
    platform::ClockTimer m_rowLabelTimer;
};
