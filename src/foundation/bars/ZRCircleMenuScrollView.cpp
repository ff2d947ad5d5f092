#include "foundation/bars/ZRCircleMenuScrollView.h"

#include "foundation/bars/ZRCirclePaging.h"
#include "foundation/values/AppFont.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QFontMetricsF>

#include <chrono>
#include <cmath>

using platform::Button;

namespace {
constexpr int kPageTagBase = 1000;
constexpr int kScrollingTabs = 6;
constexpr qreal kSliderY = 40;
constexpr qreal kSliderThickness = 4;
constexpr qreal kRowLabelHiddenY = 8;
constexpr int kTitlePoints = 17;
constexpr int kGrownTitlePoints = 20;
} // namespace

ZRCircleMenuScrollView::ZRCircleMenuScrollView(const QRectF &frame, const QList<platform::View *> &views,
                                               const QStringList &buttonNames, QWidget *parent)
    : platform::View(frame, parent), m_views(views), m_barButtonNames(buttonNames)
{
    addAll();
}

ZRCircleMenuScrollView::~ZRCircleMenuScrollView()
{
    m_delegate = nullptr;
}

ZRCircleMenuScrollView *ZRCircleMenuScrollView::scrollWithFrame(const QRectF &frame, const QList<platform::View *> &views,
                                                                const QStringList &buttonNames, QWidget *parent)
{
    return new ZRCircleMenuScrollView(frame, views, buttonNames, parent);
}

qreal ZRCircleMenuScrollView::titleWidth(const QString &title)
{
    return QFontMetricsF(platform::Font::systemFont(kTitlePoints)).horizontalAdvance(title);
}

qreal ZRCircleMenuScrollView::screenWidth()
{
    return platform::Screen::mainBounds().width();
}

void ZRCircleMenuScrollView::addAll()
{
    m_topHeight = 49;
    m_buttonFont = kTitlePoints;
    m_buttonColorNormal = Qt::white;
    m_buttonColorSelected = Qt::white;
    m_topBackColor = Qt::transparent;
    m_sliderColor = Qt::white;
    m_buttonToSlider = 19;
    m_sliderHeight = kSliderThickness;
    addContentScroll();
    addHeadBar();
}

void ZRCircleMenuScrollView::addContentScroll()
{
    const qreal sw = screenWidth();
    const qreal h = frame().height() - kStripBand;
    const int count = int(m_barButtonNames.size());
    // The pages move into the new area before the old one goes, so they live on.
    QPointer<platform::ScrollView> previous = m_contentscroll;
    // Blank pages stand in when no pages were given.
    platform::ScrollView *scroll = ZRCirclePaging::makePagingArea(QRectF(0, 0, sw, h), m_views, count, 0);
    if (previous)
        previous->deleteLater();
    m_contentscroll = scroll;
    addSubview(scroll);
    connect(scroll, &platform::ScrollView::willBeginDragging, this, [this] { scrollViewWillBeginDragging(); });
    connect(scroll, &platform::ScrollView::contentOffsetChanged, this, [this] {
        if (!m_jumping)
            platform::Dispatch::mainAsync(this, [this] { scrollViewDidScroll(); });
    });
    connect(scroll, &platform::ScrollView::didEndDragging, this, [this, scroll](bool) {
        ZRCirclePaging::settle(this, scroll, screenWidth(), int(m_barButtonNames.size()), m_dragStartPage, kSettleSeconds,
                               [this, guard = QPointer<platform::ScrollView>(scroll)] {
                                   if (guard && guard == m_contentscroll)
                                       scrollViewDidEndDecelerating();
                               });
    });
}

void ZRCircleMenuScrollView::addHeadBar()
{
    const qreal sw = screenWidth();
    const int count = int(m_barButtonNames.size());
    if (m_headBarScroll)
        m_headBarScroll->deleteLater();
    if (m_headBarBack)
        m_headBarBack->deleteLater();
    const QRectF stripFrame(0, frame().height() - kStripBand, sw - kStripInset, kTabHeight);
    auto *strip = new platform::ScrollView(stripFrame);
    strip->setShowsVerticalScrollIndicator(false);
    strip->setShowsHorizontalScrollIndicator(false);
    const qreal stripWidth = count <= 5 ? sw - kStripInset : (sw - kStripInset) / 5 * count;
    strip->setContentSize(QSizeF(stripWidth, 0));
    if (!m_topBackImage.isNull()) {
        auto *back = new platform::ImageView(this);
        back->setImage(m_topBackImage);
        back->setFrame(stripFrame);
        back->show();
        m_headBarBack = back;
    }

    m_buttons.clear();
    for (int i = 0; i < count; ++i) {
        auto *button = new Button(QRectF(kTabWidth * i, 0, kTabWidth, kTabHeight));
        button->setTitleFont(AppFont::hyQiHei(kTitlePoints));
        button->setTitle(m_barButtonNames.at(i), Button::State::Normal);
        button->setTitle(m_barButtonNames.at(i), Button::State::Selected);
        button->setTitleColor(i == 0 ? QColor(Qt::white) : QColor(Qt::lightGray), Button::State::Normal);
        button->setTitleColor(Qt::white, Button::State::Selected);
        button->setSelected(i == 0);
        button->setBackgroundColor(Qt::transparent);
        button->setTag(i);
        connect(button, &Button::touchUpInside, this, [this, button] { changed(button); });
        strip->addContentSubview(button);
        button->show();
        m_buttons << button;
    }

    const qreal w0 = count > 0 ? titleWidth(m_barButtonNames.first()) : 0;
    m_blankBtnWidth = kTabWidth / 2 - w0 / 2;
    auto *slider = new platform::View(QRectF(m_blankBtnWidth, kSliderY, w0, kSliderThickness));
    styleSlider(slider, Qt::blue);
    strip->addContentSubview(slider);
    slider->show();
    slider->lower();
    m_sliderView = slider;
    m_sliderTranslation = 0;

    // The strip ends clear whatever the colour field held: what lies behind it shows.
    strip->setBackgroundColor(Qt::transparent);
    m_headBarScroll = strip;
    addSubview(strip);

    if (!m_rowLbl) {
        m_rowLbl = new platform::Label(this);
        m_rowLbl->setBackgroundColor(Qt::transparent);
        m_rowLbl->setTextColor(Qt::white);
        m_rowLbl->setFont(platform::Font::systemFont(19));
        m_rowLbl->setText(QStringLiteral("+1"));
    }
    m_rowLbl->setFrame(QRectF(stripFrame.right() - 8, stripFrame.top() + kRowLabelHiddenY, 60, 20));
    m_rowLbl->setAlpha(0);
    addSubview(m_rowLbl);
}

void ZRCircleMenuScrollView::setSlider(qreal width, qreal translation)
{
    if (!m_sliderView)
        return;
    m_sliderTranslation = translation;
    m_sliderView->setFrame(QRectF(m_blankBtnWidth + translation, kSliderY, width, kSliderThickness));
}

void ZRCircleMenuScrollView::slideSlider(qreal width, qreal translation)
{
    if (!m_sliderView)
        return;
    m_sliderTranslation = translation;
    platform::Animation(kSlideSeconds)
        .frame(m_sliderView, QRectF(m_blankBtnWidth + translation, kSliderY, width, kSliderThickness))
        .start();
}

void ZRCircleMenuScrollView::scrollStripTo(qreal x)
{
    platform::ScrollView *strip = m_headBarScroll;
    if (!strip)
        return;
    const QPointF from = strip->contentOffset();
    const QPointF to(x, 0);
    QPointer<platform::ScrollView> target(strip);
    platform::Animation(kSlideSeconds)
        .custom(strip,
                [target, from, to](qreal p) {
                    if (target)
                        target->setContentOffset(from + (to - from) * p);
                })
        .start();
}

void ZRCircleMenuScrollView::showTutorialView(int index)
{
    platform::View *page = m_contentscroll ? m_contentscroll->contentContainer()->viewWithTag(index + kPageTagBase) : nullptr;
    m_tutorialView = qobject_cast<ZRCircleContentScrollView *>(page);
}

void ZRCircleMenuScrollView::changed(Button *button)
{
    if (!button)
        return;
    QPointer<Button> tapped(button);
    platform::Dispatch::mainAsync(this, [this, tapped] {
        if (!tapped || !m_buttons.contains(tapped.data()))
            return;
        for (Button *each : std::as_const(m_buttons)) {
            if (each != tapped && each->isSelected())
                each->setSelected(false);
            each->setTitleColor(Qt::white, Button::State::Normal);
        }
        tapped->setSelected(true);
        const int tag = tapped->tag();
        if (m_contentscroll) {
            // A jump, not a drag: the delegate hears nothing of it.
            m_jumping = true;
            m_contentscroll->setContentOffset(QPointF(tag * screenWidth(), 0));
            m_jumping = false;
        }
        const qreal w = titleWidth(m_barButtonNames.value(tag));
        const QRectF tab = tapped->frame();
        setSlider(w, tab.x() + tab.width() / 2 - w / 2 - m_blankBtnWidth);
        showTutorialView(tag);
    });
}

void ZRCircleMenuScrollView::scrollViewWillBeginDragging()
{
    if (!m_contentscroll)
        return;
    const qreal x = m_contentscroll->contentOffset().x();
    const qreal sw = screenWidth();
    m_selectBtnIndex = int(x / (sw - kStripInset));
    m_dragStartPage = sw > 0 ? int(std::lround(x / sw)) : 0;
}

void ZRCircleMenuScrollView::scrollViewDidScroll()
{
    platform::ScrollView *scroll = m_contentscroll;
    const qreal sw = screenWidth();
    if (!scroll || sw <= 0)
        return;
    if (Button *tab = m_buttons.value(m_selectBtnIndex))
        tab->setTitleColor(Qt::white, Button::State::Normal);
    const qreal x = scroll->contentOffset().x();
    if (scroll->contentOffset().y() != 0)
        scroll->setContentOffset(QPointF(x, 0));
    const qreal translation = x / sw * kTabWidth;
    if (m_sliderView)
        setSlider(m_sliderView->frame().width(), translation);
    if (m_delegate)
        m_delegate->changeHeadBarSlider(translation, m_selectBtnIndex);
}

void ZRCircleMenuScrollView::scrollViewDidEndDecelerating()
{
    platform::ScrollView *scroll = m_contentscroll;
    const qreal sw = screenWidth();
    if (!scroll || sw <= 0)
        return;
    const qreal x = scroll->contentOffset().x();
    const int d = int(x / sw);
    const int reached = int(x / sw * kTabWidth);
    for (Button *button : std::as_const(m_buttons)) {
        if (button->isSelected())
            button->setSelected(false);
        if (int(button->frame().x()) != reached)
            continue;
        button->setSelected(true);
        button->setTitleColor(Qt::white, Button::State::Normal);
        const qreal w = titleWidth(m_barButtonNames.value(button->tag()));
        const qreal translation = button->frame().x() + button->frame().width() / 2 - w / 2 - m_blankBtnWidth;
        slideSlider(w, translation);
        if (m_delegate)
            m_delegate->headBarSlider(translation, 0, d);
    }
    showTutorialView(d);

    const int count = int(m_barButtonNames.size());
    if (count < kScrollingTabs)
        return;
    const int inView = int((sw - kStripInset) / kTabWidth);
    const int old = m_selectBtnIndex;
    // Every tab is as wide; a drag index past the tabs still measures by one.
    const qreal tab = m_buttons.value(old) ? m_buttons.value(old)->frame().width() : kTabWidth;
    if (d >= inView && old != d) {
        scrollStripTo(tab * (d - inView + 1));
        if (m_delegate)
            m_delegate->contentBarScroll(qint64((d + 1 - inView) * tab), old);
    } else if (d <= inView && d != count - 1) {
        scrollStripTo(0);
        if (m_delegate)
            m_delegate->contentBarScroll(0, old);
    }
}

Button *ZRCircleMenuScrollView::secondButton() const
{
    return m_buttons.value(1);
}

void ZRCircleMenuScrollView::displayRowLabel()
{
    platform::Dispatch::mainAsync(this, [this] {
        if (!m_rowLbl || !m_headBarScroll)
            return;
        QRectF to = m_rowLbl->frame();
        to.moveTop(m_headBarScroll->frame().top());
        if (Button *second = secondButton())
            second->setTitleFont(platform::Font::boldSystemFont(kGrownTitlePoints));
        platform::Animation(kRowLabelSeconds)
            .alpha(m_rowLbl, 1)
            .frame(m_rowLbl, to)
            .start([self = QPointer<ZRCircleMenuScrollView>(this)] {
                if (self)
                    self->m_rowLabelTimer.start(std::chrono::milliseconds(int(kRowLabelPause * 1000)), false, [self] {
                        if (self)
                            self->hiddleRowLabel();
                    });
            });
    });
}

void ZRCircleMenuScrollView::hiddleRowLabel()
{
    platform::Dispatch::mainAsync(this, [this] {
        if (!m_rowLbl || !m_headBarScroll)
            return;
        QRectF to = m_rowLbl->frame();
        to.moveTop(m_headBarScroll->frame().top() + kRowLabelHiddenY);
        if (Button *second = secondButton())
            second->setTitleFont(platform::Font::boldSystemFont(kTitlePoints));
        platform::Animation(kRowLabelSeconds).alpha(m_rowLbl, 0).frame(m_rowLbl, to).start();
    });
}
