#pragma once
// What the web page tests share: hub openers that record what a page asked for and
// hand back a plain screen named after the destination, the tip a HUD shows and the
// value of a script in a page.

#include "foundation/screens/HudTips.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"
#include "shell/AppService.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"
#include "shell/web/WebScreens.h"
#include "shell/web/WebView.h"

#include "TestSupport.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace webtest {

struct Opened {
    QString name;
    QVariantMap arguments;
};

// Installs recording openers for every destination the bridge reaches.
class RecordingHub {
public:
    RecordingHub()
    {
        HubOpeners openers;
        const QStringList names{HubScreenNames::novelComments, HubScreenNames::commentDetail, HubScreenNames::chapterDirectory,
                                HubScreenNames::novelDetail,   HubScreenNames::phoneLogin,    HubScreenNames::tabletLogin,
                                HubScreenNames::recharge};
        for (const QString &name : names) {
            openers.screens.insert(name, [this, name](const QVariantMap &arguments) {
                return make(name, arguments);
            });
        }
        openers.album = [this](qint64 novelId, qint64 albumId, const QString &author) {
            return make(QStringLiteral("album"), {{"novelId", novelId}, {"albumId", albumId}, {"author", author}});
        };
        openers.comicDetail = [this](qint64 comicId) {
            return make(QStringLiteral("comicDetail"), {{"comicId", comicId}});
        };
        openers.novelReader = [this](const std::shared_ptr<Book> &book) {
            return make(QStringLiteral("novelReader"), {{"book", QVariant::fromValue(book)}});
        };
        AppService::setOpeners(openers);
    }
    ~RecordingHub() { AppService::setOpeners({}); }

    std::vector<Opened> opened;

private:
    platform::ViewController *make(const QString &name, const QVariantMap &arguments)
    {
        opened.push_back({name, arguments});
        auto *screen = new platform::ViewController;
        screen->setObjectName(name);
        return screen;
    }
};

// The text of the lowest HUD on the host; empty when none shows.
inline QString shownTip(QWidget *host)
{
    platform::ProgressHUD *hud = UIViewHudTips::hud_currentHUD(host);
    return hud ? hud->labelText() : QString();
}

// The value of a script in the page, waited for (invalid when it never came).
inline QVariant evaluate(WebView *view, const QString &script)
{
    std::optional<QVariant> result;
    view->evaluateJavaScript(script, [&result](const QVariant &value) { result = value; });
    testsupport::waitUntil([&] { return result.has_value(); }, 10000);
    return result.value_or(QVariant());
}

} // namespace webtest
