#include "reader/engine/modes/PagerDecoratorPagerViewController.h"

#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/View.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/pages/SinglePagerVieModel.h"
#include "reader/engine/pages/SinglePagerViewController.h"

PagerDecoratorPagerViewController *PagerDecoratorPagerViewController::instance()
{
    return new PagerDecoratorPagerViewController;
}

void PagerDecoratorPagerViewController::viewDidLoad()
{
    platform::View *root = view();
    // Swipes and taps belong to the pages and the reader underneath.
    root->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bars.make(root);
    m_bars.makeBattery();
    const ReaderColor color = Configurationer::sharedInstance().readerColor().value();
    m_bars.tint(color.fontColor().isValid() ? color.fontColor() : QColor(Qt::darkGray));
    for (QWidget *child : root->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    viewDidLayoutSubviews();
    startTimer();
}

void PagerDecoratorPagerViewController::viewDidLayoutSubviews()
{
    if (!m_bars.title)
        return;
    m_bars.layout(view()->bounds().size());
}

void PagerDecoratorPagerViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    startTimer();
}

void PagerDecoratorPagerViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    updateTime();
}

void PagerDecoratorPagerViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    stopTimer();
}

void PagerDecoratorPagerViewController::fillContent(const SinglePagerVieModel *page)
{
    if (!page || !isViewLoaded())
        return;
    const ReaderColor color = Configurationer::sharedInstance().readerColor().value();
    const QColor background = color.backgroundColor().isValid() ? color.backgroundColor() : QColor(Qt::white);
    m_bars.title->setBackgroundColor(background);
    m_bars.bottom->setBackgroundColor(background);
    m_bars.tint(color.fontColor().isValid() ? color.fontColor() : QColor(Qt::darkGray));
    m_bars.title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_bars.title->setText(page->title);
    m_bars.percent->setText(page->percent);
}

void PagerDecoratorPagerViewController::updateTime()
{
    if (!isViewLoaded())
        return;
    m_bars.updateClock();
}

void PagerDecoratorPagerViewController::startTimer()
{
    if (m_timerRunning)
        return;
    m_timerRunning = true;
    scheduleTick();
}

void PagerDecoratorPagerViewController::stopTimer()
{
    m_timerRunning = false;
    ++m_timerGeneration;
}

void PagerDecoratorPagerViewController::scheduleTick()
{
    const quint64 generation = m_timerGeneration;
    platform::MainClock::after(
        kClockInterval,
        [this, generation] {
            if (generation != m_timerGeneration)
                return;
            updateTime();
            scheduleTick();
        },
        m_lifetime.guard());
}
