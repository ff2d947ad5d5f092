#include "library/tablet/LibContentPage.h"

#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "platform/Device.h"
#include "platform/Dispatch.h"
#include "platform/Screen.h"

#include <QPointer>

#include <cmath>

LibContentPage::LibContentPage(const QRectF &frame, QWidget *parent) : ZRCircleContentScrollView(frame, parent)
{
}

qreal LibContentPage::screenWidth() const
{
    return m_size.isValid() && m_size.width() > 0 ? m_size.width() : platform::Device::screenSize().width();
}

bool LibContentPage::isLandscape() const
{
    const int orientation = m_orientation != 0 ? m_orientation : platform::Screen::statusBarOrientation();
    return orientation == platform::Screen::LandscapeRight || orientation == platform::Screen::LandscapeLeft;
}

void LibContentPage::rememberScreen(int orientation, const QSizeF &size)
{
    m_orientation = orientation;
    m_size = size;
}

QSizeF LibContentPage::menuListItemSize() const
{
    const qreal w = screenWidth();
    return QSizeF(std::floor(isLandscape() ? (w - 280) / 2 : w - 270), 155);
}

void LibContentPage::followLoads(QKCollectionView *list, const platform::reactive::Signal<QString> &reload,
                                 const platform::reactive::Signal<qint64> &fromRemote, const QStringList &okTexts,
                                 std::function<void(const QString &)> reloaded)
{
    QPointer<LibContentPage> self(this);
    QPointer<QKCollectionView> shown(list);
    fromRemote
        .subscribe([self](qint64 value) {
            if (self && value == 1)
                UIViewHudTips::hud_show(self);
        })
        .disposedWith(this);
    reload
        .subscribe([self, shown, okTexts, reloaded](const QString &status) {
            if (!self)
                return;
            UIViewHudTips::hud_hide(self);
            platform::Dispatch::mainAsync(self, [self, shown, okTexts, reloaded, status] {
                if (shown) {
                    shown->finishLoading();
                    shown->reloadData();
                }
                if (!status.isEmpty() && !okTexts.contains(status))
                    UIViewHudTips::hud_showTips(self, status, kTipSeconds);
                if (reloaded)
                    reloaded(status);
            });
        })
        .disposedWith(this);
}
