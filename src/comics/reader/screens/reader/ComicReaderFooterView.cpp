/*
 * Builds and lays out a strip holding the clock, the battery and the reading line. It has no timer
 * of its own: its owner calls updateTime() and setReadingLine() when the values should change, and
 * each call reads the clock, battery or network state at that moment. Its visibility follows the
 * property given to followMenu().
 */
#include "comics/reader/screens/reader/ComicReaderFooterView.h"

#include "foundation/values/AppFont.h"
#include "platform/Battery.h"
#include "platform/Label.h"
#include "platform/Reachability.h"
#include "platform/WallClock.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "shell/AppService.h"

#include <QDateTime>

ComicReaderFooterView::ComicReaderFooterView(QWidget *parent) : View(QRectF(), parent)
{
    setBackgroundColor(QColor(0, 0, 0, 150));
    setUserInteractionEnabled(false);
    m_timeLabel = new platform::Label(this);
    m_timeLabel->setFont(AppFont::hyQiHei(11));
    m_timeLabel->setTextColor(Qt::white);
    m_batteryContainer = new platform::View(QRectF(), this);
    m_battery = new platform::BatteryView(m_batteryContainer);
    m_battery->setFrame(QRectF(0, 2, 16, 16));
    m_battery->setTintColor(Qt::white);
    m_percentLabel = new platform::Label(this);
    m_percentLabel->setFont(AppFont::hyQiHei(11));
    m_percentLabel->setTextColor(Qt::white);
    m_percentLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateTime();
}

ComicReaderFooterView::~ComicReaderFooterView()
{
    // The subscription's callback captures this footer, so it must end before the footer does.
    m_menuBinding.dispose();
}

void ComicReaderFooterView::followMenu(const platform::reactive::Property<bool> &menuShown)
{
    // Ends an earlier subscription, so that calling this again leaves the footer following just
    // the latest property.
    m_menuBinding.dispose();
    m_menuBinding = menuShown.signal().subscribe([this](bool shown) { setHidden(shown); });
}

QString ComicReaderFooterView::networkWord(qint64 status)
{
    // Mobile data is tested by name first; of the remaining values, those up to NotReachable give
    // no word and the higher ones count as Wifi.
    if (status == platform::Reachability::ViaMobileData)
        return QStringLiteral("非Wifi");
    if (status <= platform::Reachability::NotReachable)
        return QString();
    return QStringLiteral("Wifi");
}

QString ComicReaderFooterView::readingLine(const QString &title, qint64 number, qint64 count, qint64 networkStatus)
{
    return QStringLiteral(" %1  %2/%3  %4").arg(title).arg(number).arg(count).arg(networkWord(networkStatus));
}

void ComicReaderFooterView::updateTime()
{
    m_timeLabel->setText(QStringLiteral(" %1 ").arg(SinglePagerViewController::clockText(platform::WallClock::now().time())));
    // The container is hidden, not the battery view, and its place stays empty: the reading line
    // does not move.
    m_batteryContainer->setHidden(!platform::Battery::isPresent());
    m_battery->setLevel(platform::Battery::level());
}

void ComicReaderFooterView::setReadingLine(const QString &title, qint64 number, qint64 count)
{
    m_percentLabel->setText(readingLine(title, number, count, AppService::networkStatus()));
}

void ComicReaderFooterView::layoutSubviews()
{
    const QRectF b = bounds();
    m_timeLabel->setFrame(QRectF(4, 0, 50, b.height()));
    m_batteryContainer->setFrame(QRectF(56, 0, 18, b.height()));
    // Starts after the clock (4 to 54) and the battery (56 to 74) and leaves 4 at the right edge:
    // at a width of 320 it is 238 wide and ends at 316.
    m_percentLabel->setFrame(QRectF(78, 0, b.width() - 82, b.height()));
}
