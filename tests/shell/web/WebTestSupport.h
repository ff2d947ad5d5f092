/*
 * Replaces the application's screen openers for the lifetime of one object, so that a test can
 * check where a page led and with which arguments. The openers end in one private factory, which
 * appends a record and returns an empty screen. Openers with typed parameters first pack them into
 * a map, so a test reads them in the same shape as the named screens. The installed lambdas point
 * at the object, which must therefore stay in place while they are in use.
 */
#pragma once
// Hub openers that record what a page's bridge asked for and hand back a plain screen
// named after the destination.

#include "platform/ViewController.h"
#include "shell/AppService.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"
#include "shell/web/WebScreens.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>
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
            // The name is captured by copy, because the list it comes from is gone once the
            // constructor returns.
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
    // An empty set takes the lambdas' place; left installed, they would write into a destroyed
    // vector.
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

} // namespace webtest
