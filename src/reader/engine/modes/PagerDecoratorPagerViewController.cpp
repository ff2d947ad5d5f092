#include "reader/engine/modes/PagerDecoratorPagerViewController.h"

#include "foundation/values/AppFont.h"
#include "platform/Battery.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/View.h"
#include "platform/WallClock.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/pages/SinglePagerVieModel.h"
#include "reader/engine/pages/SinglePagerViewController.h"

#include <QTime>

PagerDecoratorPagerViewController *PagerDecoratorPagerViewController::instance()
{
    return new PagerDecoratorPagerViewController;
}

void PagerDecoratorPagerViewController::viewDidLoad()
{
    platform::View *root = view();
    // Swipes and taps belong to the pages and the reader underneath.
    root->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel = new platform::Label(root);
    m_titleLabel->setFont(AppFont::hyQiHei(12));
    m_titleLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_bottomContainerView = new platform::View(root);
    m_batteryContainer = new platform::View(m_bottomContainerView);
    m_timeLabel = new platform::Label(m_bottomContainerView);
    m_timeLabel->setFont(AppFont::hyQiHei(11));
    m_percentLabel = new platform::Label(m_bottomContainerView);
    m_percentLabel->setFont(AppFont::hyQiHei(11));
    m_percentLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_battery = new platform::BatteryView(m_batteryContainer);
    m_battery->setFrame(QRectF(0, 0, 16, 16));
    m_battery->setLevel(platform::Battery::level());
    const ReaderColor color = Configurationer::sharedInstance().readerColor().value();
    const QColor text = color.fontColor().isValid() ? color.fontColor() : QColor(Qt::darkGray);
    for (platform::Label *label : {m_titleLabel, m_timeLabel, m_percentLabel})
        label->setTextColor(text);
    m_battery->setTintColor(text);
    for (QWidget *child : root->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    viewDidLayoutSubviews();
    startTimer();
}

void PagerDecoratorPagerViewController::viewDidLayoutSubviews()
{
    if (!m_titleLabel)
        return;
    const QRectF box = view()->bounds();
    const qreal side = SinglePagerViewController::kSideMargin;
    m_titleLabel->setFrame(QRectF(side, 6, box.width() - 2 * side, 20));
    m_bottomContainerView->setFrame(
        QRectF(side, box.height() - SinglePagerViewController::kBottomMargin + 2, box.width() - 2 * side, 18));
    m_batteryContainer->setFrame(QRectF(0, 1, 16, 16));
    m_timeLabel->setFrame(QRectF(22, 0, 60, 18));
    m_percentLabel->setFrame(QRectF(90, 0, m_bottomContainerView->frame().width() - 90, 18));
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
    m_titleLabel->setBackgroundColor(background);
    m_bottomContainerView->setBackgroundColor(background);
    const QColor text = color.fontColor().isValid() ? color.fontColor() : QColor(Qt::darkGray);
    for (platform::Label *label : {m_titleLabel, m_timeLabel, m_percentLabel})
        label->setTextColor(text);
    m_battery->setTintColor(text);
    m_titleLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setText(page->title);
    m_percentLabel->setText(page->percent);
}

void PagerDecoratorPagerViewController::updateTime()
{
    if (!isViewLoaded())
        return;
    m_timeLabel->setText(SinglePagerViewController::clockText(platform::WallClock::now().time()));
    m_battery->setLevel(platform::Battery::level());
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
