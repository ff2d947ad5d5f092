#pragma once
// Shared pieces of the tablet comment screen tests: a tablet-sized host screen that lays
// a panel over itself as the reader's menu does, tips read from anywhere in it, and the
// requests of the fixture service.

#include "../CommentTestSupport.h"

#include "foundation/screens/HudTips.h"
#include "platform/Device.h"
#include "platform/ProgressHUD.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

namespace tablettest {

inline constexpr QSizeF kLandscape{1024, 768};
inline constexpr QSizeF kPortrait{768, 1024};

struct Host {
    platform::ViewController screen;
    explicit Host(QSizeF size = kLandscape)
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        screen.view()->setFrame(QRectF(QPointF(), size));
        screen.view()->show();
    }
    template <class Panel>
    Panel *layOver(Panel *panel)
    {
        screen.view()->addSubview(panel->view());
        panel->view()->setFrame(screen.view()->bounds());
        panel->view()->show();
        panel->beginAppearanceTransition(true, false);
        panel->endAppearanceTransition();
        QCoreApplication::processEvents();
        return panel;
    }
    void resize(QSizeF size) { screen.view()->setFrame(QRectF(QPointF(), size)); }
    // The newest tip shown anywhere over the host, read once it is up and then hidden,
    // so each check reads its own.
    QString tip()
    {
        QString text;
        testsupport::waitUntil(
            [&] {
                for (platform::ProgressHUD *hud : screen.view()->findChildren<platform::ProgressHUD *>())
                    if (hud->isVisible() && !hud->isHiding())
                        text = hud->labelText().isEmpty() ? hud->detailsLabelText() : hud->labelText();
                return !text.isEmpty();
            },
            3000);
        for (QWidget *holder : screen.view()->findChildren<QWidget *>())
            if (!platform::ProgressHUD::allHUDsForView(holder).isEmpty())
                UIViewHudTips::hud_hide(holder);
        testsupport::waitUntil(
            [&] {
                const QList<platform::ProgressHUD *> huds = screen.view()->findChildren<platform::ProgressHUD *>();
                return std::none_of(huds.cbegin(), huds.cend(), [](platform::ProgressHUD *hud) { return hud->isVisible(); });
            },
            3000);
        return text;
    }
    bool save(const QString &path) { return screen.view()->grab().save(path); }
};

// Where a view lies in the host.
inline QRectF frameIn(QWidget *host, QWidget *view)
{
    return QRectF(view->mapTo(host, QPoint(0, 0)), view->size());
}

// The lines of the requests of one method and path prefix, in order.
inline std::string requestsTo(fixture::FixtureServer &server, const QString &prefix)
{
    QStringList lines;
    for (const QString &line : commenttest::requestLines(server))
        if (line.startsWith(prefix))
            lines << line;
    return lines.join(u'\n').toStdString();
}

} // namespace tablettest
