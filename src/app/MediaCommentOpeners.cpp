#include "app/MediaCommentOpeners.h"

#include "comments/media/MediaShortCommentDetailPages.h"
#include "comments/media/MediaShortCommentListPages.h"
#include "comments/model/MediaCommentListViewModels.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"

namespace app {

namespace {

QString nameOf(const QVariantMap &arguments, const QString &key)
{
    const QString name = arguments.value(key).toString();
    return name.isEmpty() ? arguments.value(QStringLiteral("novelName")).toString() : name;
}

// The opener's model, or one the page keeps for itself when only the id came.
template <class Model, class Page>
platform::ViewController *listPage(const QVariantMap &arguments, const QString &idKey, const QString &nameKey)
{
    std::shared_ptr<Model> model = arguments.value(QStringLiteral("viewModel")).value<std::shared_ptr<Model>>();
    const bool own = !model;
    if (own) {
        const qint64 id = arguments.value(idKey).toLongLong();
        if (id < 1)
            return nullptr;
        model = std::make_shared<Model>(id, 0);
    }
    Page *page = Page::instanceWithViewModel(model, nameOf(arguments, nameKey));
    if (own)
        page->keepViewModel(model);
    return page;
}

} // namespace

void installMediaComments(HubOpeners &openers)
{
    openers.screens.insert(HubScreenNames::comicCommentList, [](const QVariantMap &arguments) {
        return listPage<ComicDetailCommentViewModel, ComicShortCommentListViewController>(
            arguments, QStringLiteral("comicId"), QStringLiteral("comicName"));
    });
    openers.screens.insert(HubScreenNames::albumCommentList, [](const QVariantMap &arguments) {
        return listPage<MediaDetailCommentViewModel, MediaShortCommentListViewController>(
            arguments, QStringLiteral("albumId"), QStringLiteral("name"));
    });
    openers.screens.insert(HubScreenNames::comicCommentDetail, [](const QVariantMap &arguments) -> platform::ViewController * {
        const QVariantMap comment = arguments.value(QStringLiteral("comment")).toMap();
        if (comment.isEmpty())
            return nullptr;
        return ComicShortCommentDetailViewController::instanceWithParam(comment);
    });
    openers.screens.insert(HubScreenNames::albumCommentDetail, [](const QVariantMap &arguments) -> platform::ViewController * {
        const QVariantMap comment = arguments.value(QStringLiteral("comment")).toMap();
        if (comment.isEmpty())
            return nullptr;
        return MediaShortCommentDetailViewController::instanceWithParam(comment);
    });
}

} // namespace app
