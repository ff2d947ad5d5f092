#pragma once
// The panels of the tablet "Mine" page, by the name its menu gives each ("MineAccountView",
// "MineSettingView", …). The account's own panels are built in; the areas above (wallet,
// messages, author workspace, downloads) add theirs through the composition root. A
// panel reaches the page that shows it through MinePanelHost.

#include <QString>

#include <functional>

class ZRBaseView;

// What a panel may ask of the page that shows it (its fromVC).
class MinePanelHost {
public:
    virtual ~MinePanelHost() = default;
    // Shows the panel of that menu row; the row already shown stays as it is.
    virtual void changeLeftMenu(qint64 row) = 0;
    // Starts the avatar change of the signed-in user.
    virtual void changeAvatar() = 0;
};

namespace MinePanels {

using Maker = std::function<ZRBaseView *()>;

// Replaces the maker of that name; an empty maker removes it.
void registerPanel(const QString &viewClassName, Maker maker);
// A new panel of that name; null when nothing makes it.
ZRBaseView *make(const QString &viewClassName);

} // namespace MinePanels
