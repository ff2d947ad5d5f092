#pragma once
// The tablet's novel comment screens, opened by name from the tablet reader's menu, the
// tablet detail page and the wonderful reviews tab.

struct HubOpeners;

namespace app {

// "SimpleCmtControllerHD" takes "novelId". "ShortCommentDetailViewController" and
// "LongCommentDetailViewController" take the comment dictionary as "commentDetail" and
// may take a "host" object with the invokable closePanel(QObject *). The popups
// "AddShortCommentViewController" ("addCommentOrReplayType" 0 a new comment, 1 and 2 a
// reply to the short comment or review "commentId"; "title", "placeholder", "text") and
// "AddLongCommentViewController" take "novelId" and a "host" with the invokables
// formPublished(QObject *, qint64) and formKeyboardShowOrHide(QObject *, bool); each
// posts through a model made for it alone.
void installTabletComments(HubOpeners &openers);

} // namespace app
