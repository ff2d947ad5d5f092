/*
 * Registers five builders in the openers' screen table, keyed by screen name. Each reads what it
 * needs from the argument map, makes its controller and hands it the host. The two forms also need
 * a model to post through, either the host's own or one made here that the form is told to keep.
 * The detail panels are built from a comment dictionary and do not open without one.
 */
#include "app/TabletCommentOpeners.h"

#include "app/NovelOpener.h"
#include "comments/model/CommentDetailModels.h"
#include "comments/model/NovelCommentViewModel.h"
#include "comments/tablet/AddLongCommentViewController.h"
#include "comments/tablet/AddShortCommentViewController.h"
#include "comments/tablet/LongCommentDetailViewController.h"
#include "comments/tablet/ShortCommentDetailViewController.h"
#include "comments/tablet/SimpleCmtControllerHD.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"

namespace app {

namespace {

// Null when the key is absent or holds no QObject; the builders pass that on to setHost as it is.
QObject *hostOf(const QVariantMap &arguments)
{
    return arguments.value(QStringLiteral("host")).value<QObject *>();
}

// The host's model (the host keeps it), else none.
std::shared_ptr<NovelCommentViewModel> hostModelOf(const QVariantMap &arguments)
{
    // The variant must hold exactly this shared pointer type; with another type the result is
    // empty, as if no model had been given.
    return arguments.value(QStringLiteral("novelCommentViewModel")).value<std::shared_ptr<NovelCommentViewModel>>();
}

// The mode decides which model the form gets, and a missing number reads as 0. With mode 1 and
// commentId 5 the form posts through a ShortCmtDetailViewModel for 5, and a host's model is not
// used. A reply whose commentId is 0 matches no branch, so the form opens without a model.
platform::ViewController *shortForm(const QVariantMap &arguments)
{
    const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
    const qint64 commentId = arguments.value(QStringLiteral("commentId")).toLongLong();
    const quint64 mode = arguments.value(QStringLiteral("addCommentOrReplayType")).toULongLong();
    auto *form = new AddShortCommentViewController;
    form->setBookId(novelId);
    form->setCommentId(commentId);
    form->setAddCommentOrReplayType(mode);
    form->setHost(hostOf(arguments));
    // The form keeps the model it posts through; a form without one says it cannot send.
    if (const auto hostModel = hostModelOf(arguments); mode == AddShortCommentViewController::NewComment && hostModel) {
        form->setNovelCommentViewModel(hostModel);
    } else if (mode == AddShortCommentViewController::NewComment && novelId > 0) {
        auto model = std::make_shared<NovelCommentViewModel>(novelId, 0);
        form->setNovelCommentViewModel(model);
        // The local pointer is this model's only owner here, so the form is told to keep it. The
        // host's model above needs no such call.
        form->keepViewModel(model);
    } else if (mode == AddShortCommentViewController::ReplyToShort && commentId > 0) {
        auto model = std::make_shared<ShortCmtDetailViewModel>(commentId);
        form->setShortCmtDetailViewModel(model);
        form->keepViewModel(model);
    } else if (mode == AddShortCommentViewController::ReplyToLong && commentId > 0) {
        auto model = std::make_shared<LongCmtDetailViewModel>(commentId);
        form->setLongCmtDetailViewModel(model);
        form->keepViewModel(model);
    }
    const auto text = [&arguments](const char *key) {
        const QVariant value = arguments.value(QString::fromLatin1(key));
        return value.isValid() ? value.toString() : QString();
    };
    form->setInitParam(text("title"), text("placeholder"), text("text"));
    return form;
}

platform::ViewController *longForm(const QVariantMap &arguments)
{
    const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
    auto *form = new AddLongCommentViewController;
    form->setBookId(novelId);
    form->setHost(hostOf(arguments));
    // The host's model is taken whatever novelId is; only a model made here needs a positive one.
    if (const auto hostModel = hostModelOf(arguments)) {
        form->setNovelCommentViewModel(hostModel);
    } else if (novelId > 0) {
        auto model = std::make_shared<NovelCommentViewModel>(novelId, 1);
        form->setNovelCommentViewModel(model);
        form->keepViewModel(model);
    }
    return form;
}

// Serves both detail screens: Panel must offer a static instanceWithParam taking the dictionary,
// and setHost. A missing or empty dictionary gives null, so no panel is made.
template <class Panel>
platform::ViewController *detailPanel(const QVariantMap &arguments)
{
    const QVariantMap comment = arguments.value(QStringLiteral("commentDetail")).toMap();
    if (comment.isEmpty())
        return nullptr;
    Panel *panel = Panel::instanceWithParam(comment);
    panel->setHost(hostOf(arguments));
    return panel;
}

} // namespace

void installTabletComments(HubOpeners &openers)
{
    openers.screens.insert(HubScreenNames::tabletCommentPanel, [](const QVariantMap &arguments) -> platform::ViewController * {
        const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
        // The inner lambda borrows novelId and arguments by reference, so it must not outlive this
        // call.
        return forNovel(novelId, [&] {
            SimpleCmtControllerHD *panel = SimpleCmtControllerHD::initWithNovelId(novelId);
            panel->setHost(hostOf(arguments));
            return panel;
        });
    });
    openers.screens.insert(HubScreenNames::tabletShortCommentForm, shortForm);
    openers.screens.insert(HubScreenNames::tabletLongCommentForm, longForm);
    openers.screens.insert(HubScreenNames::tabletShortCommentDetail, detailPanel<ShortCommentDetailViewController>);
    openers.screens.insert(HubScreenNames::tabletLongCommentDetail, detailPanel<LongCommentDetailViewController>);
}

} // namespace app
