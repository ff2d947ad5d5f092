/*
 * Draws a row of equally wide tab buttons with a slider behind them and moves the selection along
 * it. addAll discards the strip and builds it anew, at construction and at each layout pass, then
 * selects a tab through changed, the same way a tap does. changed finishes its work in a later
 * main-queue turn: it marks the button, tells the delegate, then fits and slides the slider.
 * Slider translations are counted from m_sliderOrigin, its place under the first tab.
 */
#include "foundation/bars/ZRCircleHeaderBarView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"

#include <QFontMetricsF>

using platform::Button;

ZRCircleHeaderBarView::ZRCircleHeaderBarView(const QRectF &frame, const QList<platform::View *> &views,
                                             const QStringList &buttonNames, QWidget *parent)
    : ZRTabStrip(frame, views, buttonNames, parent)
{
    addAll();
}

ZRCircleHeaderBarView *ZRCircleHeaderBarView::scrollWithFrame(const QRectF &frame, const QList<platform::View *> &views,
                                                              const QStringList &buttonNames, QWidget *parent)
{
    return new ZRCircleHeaderBarView(frame, views, buttonNames, parent);
}

qreal ZRCircleHeaderBarView::titleWidth(const QString &title, qreal pointSize)
{
    return QFontMetricsF(AppFont::hyQiHei(pointSize)).horizontalAdvance(title);
}

void ZRCircleHeaderBarView::layoutSubviews()
{
    // Buttons and slider fetched before a layout pass are no longer the ones on the strip after
    // it.
    addAll();
}

void ZRCircleHeaderBarView::addAll()
{
    const int count = int(m_barButtonNames.size());
    // The look is fixed whatever the fields held.
    m_topBackColor = Qt::transparent;
    // These fields must be set before the buttons and slider are made, because styleTab and
    // styleSlider read them.
    m_sliderColor = Qt::white;
    m_buttonColorNormal = Palette::headerTabIdle;
    m_buttonColorSelected = Qt::white;
    m_buttonFont = 19;
    m_buttonToSlider = 19;
    m_sliderHeight = 2;
    m_topHeight = 49;

    if (m_headBarScroll)
        m_headBarScroll->deleteLater();
    // The old strip lives on until the event loop deletes it, so it is hidden now to keep it from
    // showing along with the new one. Its buttons and slider are its children and go with it.
    if (m_headBarScroll)
        m_headBarScroll->hide();
    auto *strip = new platform::View(QRectF(0, 0, count * kTabWidth, kTabHeight));
    m_headBarScroll = strip;
    if (m_backImageView)
        m_backImageView->deleteLater();
    if (!m_topBackImage.isNull()) {
        m_backImageView = new platform::ImageView;
        m_backImageView->setImage(m_topBackImage);
        m_backImageView->setFrame(strip->frame());
        // Added before the strip, so the picture lies beneath the tabs. A picture set by the owner
        // shows from the next build on.
        addSubview(m_backImageView);
    }

    m_buttons.clear();
    for (int i = 0; i < count; ++i) {
        auto *button = new Button(QRectF(kTabWidth * i, 0, kTabWidth, kTabHeight), strip);
        styleTab(button, m_barButtonNames.at(i), i);
        connect(button, &Button::touchUpInside, this, &ZRCircleHeaderBarView::changed);
        m_buttons << button;
    }

    const qreal w0 = count > 0 ? titleWidth(m_barButtonNames.first()) : 0;
    // The slider is the title's width plus 10 on either side. In a 100-point tab a first title 40
    // wide gives 50 - 20 - 10 = 20, so the slider spans 20 to 80.
    m_blankBtnWidth = kTabWidth / 2 - w0 / 2 - 10;
    m_sliderOrigin = m_blankBtnWidth;
    auto *slider = new platform::View(QRectF(m_blankBtnWidth, 41, w0 + 20, 3), strip);
    styleSlider(slider, Qt::transparent);
    // The slider is made after the buttons and would otherwise lie on top of them.
    slider->lower();
    m_sliderView = slider;

    strip->setBackgroundColor(Qt::transparent);
    addSubview(strip);
    strip->show();

    // A bar without titles has nothing to select; an index outside the tabs selects the
    // nearest one rather than a tab that does not exist.
    if (count > 0)
        changed(m_buttons.at(qBound(0, m_selectBtnIndex, count - 1)));
}

qreal ZRCircleHeaderBarView::sliderTranslation() const
{
    return m_sliderView ? m_sliderView->frame().x() - m_sliderOrigin : 0;
}

void ZRCircleHeaderBarView::setSliderTranslation(qreal x)
{
    if (!m_sliderView)
        return;
    QRectF f = m_sliderView->frame();
    // The translation is absolute, not added to the current one: 0 brings the slider back under
    // the first tab.
    f.moveLeft(m_sliderOrigin + x);
    m_sliderView->setFrame(f);
}

void ZRCircleHeaderBarView::setSliderWidth(qreal width)
{
    if (!m_sliderView)
        return;
    QRectF f = m_sliderView->frame();
    f.setWidth(width);
    m_sliderView->setFrame(f);
}

void ZRCircleHeaderBarView::changed(Button *button)
{
    // A tap on the tab already selected changes nothing and is not reported again.
    if (!button || button->isSelected())
        return;
    const int tag = button->tag();
    // A rebuild may delete the button before the queued turn runs; the guarded pointer then reads
    // null, while the copied tag still names the tab.
    QPointer<Button> asked(button);
    platform::Dispatch::mainAsync(this, [this, tag, asked] {
        Button *selected = markSelected(asked, tag);
        // With no button marked, the turn ends here: the delegate is not told and the slider stays
        // where it is.
        if (!selected)
            return;
        if (m_delegate)
            m_delegate->headBarScrollView(tag);
        if (!m_sliderView)
            return;
        const qreal w = titleWidth(m_barButtonNames.value(tag));
        const qreal centre = selected->frame().center().x();
        m_blankBtnWidth = centre - w / 2 - 10;
        // The width changes at once and the frame is read afterwards, so the animation slides a
        // slider that already has its final width.
        setSliderWidth(w + 20);
        QRectF to = m_sliderView->frame();
        to.moveLeft(m_sliderOrigin + centre - to.width() / 2 - 20);
        platform::Animation(kSlideSeconds).frame(m_sliderView, to).start();
    });
}
