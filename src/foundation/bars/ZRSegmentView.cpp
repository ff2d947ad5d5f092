#include "foundation/bars/ZRSegmentView.h"

#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"

using platform::Button;

ZRSegmentView::ZRSegmentView(const QRectF &frame, const QList<platform::View *> &views, const QStringList &buttonNames,
                             QWidget *parent)
    : ZRTabStrip(frame, views, buttonNames, parent)
{
    // Built by the first layout pass, once the owner has styled it.
    setNeedsLayout();
}

ZRSegmentView *ZRSegmentView::scrollWithFrame(const QRectF &frame, const QList<platform::View *> &views,
                                              const QStringList &buttonNames, QWidget *parent)
{
    return new ZRSegmentView(frame, views, buttonNames, parent);
}

void ZRSegmentView::layoutSubviews()
{
    addAll();
}

void ZRSegmentView::addAll()
{
    const qreal width = bounds().width();
    const qreal height = bounds().height();
    const int count = int(m_barButtonNames.size());

    m_topBackColor = Qt::transparent;
    m_buttonToSlider = 19;
    m_sliderHeight = 2;
    m_topHeight = 49;
    if (m_splitWidth == 0)
        m_splitWidth = 1;

    // Whatever the last build made goes with its strip.
    if (m_headBarScroll)
        m_headBarScroll->removeFromSuperview();
    auto *strip = new platform::View(QRectF(0, 0, width, height));
    m_headBarScroll = strip;
    if (m_backImageView)
        m_backImageView->removeFromSuperview();
    if (!m_topBackImage.isNull()) {
        m_backImageView = new platform::ImageView;
        m_backImageView->setImage(m_topBackImage);
        m_backImageView->setFrame(strip->frame());
        addSubview(m_backImageView);
    }

    m_buttons.clear();
    if (m_buttonFont == 0)
        m_buttonFont = 15;
    if (!m_buttonColorNormal.isValid())
        m_buttonColorNormal = Qt::black;
    if (!m_buttonColorSelected.isValid())
        m_buttonColorSelected = Qt::red;
    if (m_splitHeight < 0.00001)
        m_splitHeight = height * 0.5;
    const qreal tabWidth = count > 0 ? width / count : 0;
    for (int i = 0; i < count; ++i) {
        auto *button = new Button(QRectF(i * tabWidth, 0, tabWidth, height), strip);
        styleTab(button, m_barButtonNames.at(i), i);
        connect(button, &Button::touchUpInside, this, &ZRSegmentView::changed);
        m_buttons << button;
        if (i < count - 1) {
            const QRectF f = button->frame();
            auto *split = new platform::ImageView(strip);
            split->setFrame(QRectF(f.right() - m_splitWidth, (height - m_splitHeight) * 0.5, m_splitWidth, m_splitHeight));
            split->setBackgroundColor(m_splitColor.isValid() ? m_splitColor : QColor(Qt::transparent));
        }
    }

    if (m_bottomLine)
        m_bottomLine->removeFromSuperview();
    m_bottomLine = new platform::ImageView;
    m_bottomLine->setFrame(QRectF(0, height - m_bottonLineHeight, width, m_bottonLineHeight));
    m_bottomLine->setBackgroundColor(m_bottomSliderColor.isValid() ? m_bottomSliderColor : QColor(Qt::transparent));
    addSubview(m_bottomLine);

    if (m_slideHeight < 0.01)
        m_slideHeight = 2;
    auto *slider = new platform::View(QRectF(0, height - m_slideHeight, tabWidth, m_slideHeight), strip);
    styleSlider(slider, Qt::white);
    slider->lower();
    m_sliderView = slider;

    strip->setBackgroundColor(Qt::transparent);
    addSubview(strip);

    // A bar without titles has no tab to select; an index outside the tabs selects the
    // nearest one rather than a tab that does not exist.
    if (count > 0)
        changed(m_buttons.at(qBound(0, m_selectBtnIndex, count - 1)));
}

void ZRSegmentView::selectIndex(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    changed(m_buttons.at(index));
}

void ZRSegmentView::updateButtonTitles(const QStringList &titles)
{
    if (titles.size() != m_buttons.size())
        return;
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons.at(i)->setTitle(titles.at(i), Button::State::Normal);
        m_buttons.at(i)->setTitle(titles.at(i), Button::State::Selected);
    }
}

void ZRSegmentView::changed(Button *button)
{
    if (!button || button->isSelected())
        return;
    // The tab is found again by its place when the turn comes, in case a build remade the tabs.
    const int tag = button->tag();
    QPointer<Button> asked(button);
    platform::Dispatch::mainAsync(this, [this, tag, asked] {
        Button *selected = markSelected(asked, tag);
        if (!selected)
            return;
        if (m_delegate)
            m_delegate->ZRSegmentViewSelectButton(this, tag);
        if (m_sliderView) {
            QRectF to = m_sliderView->frame();
            to.moveLeft(selected->frame().x());
            platform::Animation(slideSeconds).frame(m_sliderView, to).start();
        }
    });
}
