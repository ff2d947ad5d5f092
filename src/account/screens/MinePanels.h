#pragma once
// The panels of the tablet "Mine" page, by the name its menu gives each ("MineAccountView",
// "MineSettingView", …). The account's own panels are built in; the areas above (wallet,
// messages, author workspace, downloads) add theirs through the composition root. A
// panel reaches the page that shows it through MinePanelHost.

#include <QString>
#include <QVariantMap>

#include <functional>

class ZRBaseView;
namespace platform {
class ViewController;
}

// What a panel may ask of the page that shows it (its fromVC).
class MinePanelHost {
public:
    virtual ~MinePanelHost() = default;
    // Shows the panel of that menu row; the row already shown stays as it is.
    virtual void changeLeftMenu(qint64 row) = 0;
    // Starts the avatar change of the signed-in user.
    virtual void changeAvatar() = 0;
    // Lays the conversation of that list row over the whole page; nothing while one is
    // open.
    virtual void openMessageDetailViewController(const QVariantMap &row) = 0;
    // Takes the open conversation off the page and drops it.
    virtual void closeMessageDetailViewController() = 0;
    // Lays the page of that novel (a row of the author's list) over the whole page;
    // nothing while one is open.
    virtual void openMineNovelDetailViewController(const QVariantMap &novel) = 0;
    // Takes the open novel page off the page and drops it; nothing when none is open.
    virtual void closeMineNovelDetailViewController() = 0;
};

namespace MinePanels {

using Maker = std::function<ZRBaseView *()>;

// Replaces the maker of that name; an empty maker removes it.
void registerPanel(const QString &viewClassName, Maker maker);
// A new panel of that name; null when nothing makes it.
ZRBaseView *make(const QString &viewClassName);

// The conversation screen the page lays over itself for a row of the messages panel;
// it asks `host` to close it. An empty maker removes it.
using MessageDetailMaker = std::function<platform::ViewController *(const QVariantMap &row, MinePanelHost *host)>;
void registerMessageDetail(MessageDetailMaker maker);
platform::ViewController *makeMessageDetail(const QVariantMap &row, MinePanelHost *host);

// The page of one of the author's novels the page lays over itself for a row of the
// author's list; it asks `host` to close it. An empty maker removes it.
using NovelDetailMaker = std::function<platform::ViewController *(const QVariantMap &novel, MinePanelHost *host)>;
void registerNovelDetail(NovelDetailMaker maker);
platform::ViewController *makeNovelDetail(const QVariantMap &novel, MinePanelHost *host);

} // namespace MinePanels
