#pragma once
// The screens the navigation hub opens, made by the areas above the shell. The
// composition root installs one opener per destination as the areas exist; a
// destination without an opener is not in the application yet, and the hub only says
// so in the log. The records of the areas above are named here, never used.

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>

namespace platform {
class ViewController;
}
class Book;
class Novel;
class ComicsDetailModel;
class ComicsChaps;
class TabViewController;

struct HubOpeners {
    std::function<platform::ViewController *(qint64 novelId, qint64 typeId, const QString &authorName)> novelDetail;
    std::function<platform::ViewController *(qint64 novelId, qint64 albumId, const QString &authorName)> album;
    std::function<platform::ViewController *(qint64 comicId)> comicDetail;
    std::function<platform::ViewController *(qint64 novelId, const QString &novelName, qint64 applyStatus)> novelReview;
    std::function<platform::ViewController *(const std::shared_ptr<Book> &book)> novelReader;
    std::function<std::shared_ptr<Book>(const std::shared_ptr<Novel> &novel)> bookWithNovel;
    std::function<platform::ViewController *(const std::shared_ptr<ComicsDetailModel> &comic,
                                             const std::shared_ptr<ComicsChaps> &chapter)>
        comicReader;

    // Screens reached by name alone (the web pages' bridge opens comment lists, the
    // chapter directory, login and recharge this way): each makes its screen from
    // arguments of its own, or answers nullptr when they do not suit it.
    using NamedScreen = std::function<platform::ViewController *(const QVariantMap &arguments)>;
    QHash<QString, NamedScreen> screens;

    struct TabRoot {
        std::function<TabViewController *()> make;
        // One page for the life of the process: made on first use, then shown again.
        bool shared = false;
    };
    // By tab index: 0 shelf, 1 store front, 2 comments, 3 mine.
    std::array<TabRoot, 4> tabRoots;
};
