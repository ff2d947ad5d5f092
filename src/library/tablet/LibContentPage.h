#pragma once
// What the five pages of the tablet store front share: the screen size and orientation
// the root last showed them at, and how a page follows its view model's two signals
// (a loading HUD while a list must come from the service; when a status arrives the
// HUD goes, the pull-to-refresh ends, the list reloads and a failure text shows for
// 1.5 s).

#include "foundation/bars/ZRCircleContentScrollView.h"
#include "platform/reactive/Signal.h"

#include <functional>

class QKCollectionView;

class LibContentPage : public ZRCircleContentScrollView {
    Q_OBJECT
public:
    static constexpr double kTipSeconds = 1.5;

    explicit LibContentPage(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    // The screen as the root last showed the page (before that, the device's).
    qreal screenWidth() const;
    bool isLandscape() const;
    void rememberScreen(int orientation, const QSizeF &size);

    // The card size of the list pages beside a 250-point menu: one to a line upright,
    // two in landscape.
    QSizeF menuListItemSize() const;

protected:
    // `okTexts`: the statuses that are no failure. `reloaded` runs on the main thread
    // after the list was reloaded, with the status.
    void followLoads(QKCollectionView *list, const platform::reactive::Signal<QString> &reload,
                     const platform::reactive::Signal<qint64> &fromRemote, const QStringList &okTexts,
                     std::function<void(const QString &status)> reloaded = {});

private:
    int m_orientation = 0;
    QSizeF m_size;
};
