/*
 * Keeps the makers that turn a menu row's view class name into a new panel, and one maker each for
 * the conversation and novel pages laid over the Mine page. Registering writes into function-local
 * statics and making reads them back, so callers get null where no maker is set. The state is
 * shared by the whole program, and a later registration replaces the earlier one.
 */
#include "account/screens/MinePanels.h"

#include "account/screens/MineAccountView.h"
#include "account/screens/MineSettingView.h"

#include <QHash>

namespace {

// Built on the first call, so a registration made during static initialisation still finds the two
// built-in panels in place.
QHash<QString, MinePanels::Maker> &makers()
{
    static QHash<QString, MinePanels::Maker> table{
        {QStringLiteral("MineAccountView"), [] { return new MineAccountView; }},
        {QStringLiteral("MineSettingView"), [] { return new MineSettingView; }},
    };
    return table;
}

MinePanels::MessageDetailMaker &messageDetailMaker()
{
    static MinePanels::MessageDetailMaker maker;
    return maker;
}

MinePanels::NovelDetailMaker &novelDetailMaker()
{
    static MinePanels::NovelDetailMaker maker;
    return maker;
}

} // namespace

namespace MinePanels {

void registerPanel(const QString &viewClassName, Maker maker)
{
    if (maker)
        makers().insert(viewClassName, std::move(maker));
    else
        makers().remove(viewClassName);
}

ZRBaseView *make(const QString &viewClassName)
{
    // An unknown name yields an empty function. The copy keeps the maker alive even if it changes
    // the table while running.
    const Maker maker = makers().value(viewClassName);
    return maker ? maker() : nullptr;
}

void registerMessageDetail(MessageDetailMaker maker)
{
    messageDetailMaker() = std::move(maker);
}

platform::ViewController *makeMessageDetail(const QVariantMap &row, MinePanelHost *host)
{
    return messageDetailMaker() ? messageDetailMaker()(row, host) : nullptr;
}

void registerNovelDetail(NovelDetailMaker maker)
{
    novelDetailMaker() = std::move(maker);
}

platform::ViewController *makeNovelDetail(const QVariantMap &novel, MinePanelHost *host)
{
    return novelDetailMaker() ? novelDetailMaker()(novel, host) : nullptr;
}

} // namespace MinePanels
