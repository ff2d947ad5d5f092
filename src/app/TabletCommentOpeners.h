#pragma once
// The tablet's novel comment screens, opened by name from the tablet reader's menu, the
// tablet detail page and the wonderful reviews tab.

struct HubOpeners;

namespace app {

// "SimpleCmtControllerHD" takes "novelId". "ShortCommentDetailViewController" and
// "LongCommentDetailViewController" take the comment dictionary as "commentDetail" and
// may take a "host" object, a PanelHost (shell/HubPanelHost.h). The popups
// "AddShortCommentViewController" ("addCommentOrReplayType" 0 a new comment, 1 and 2 a
// reply to the short comment or review "commentId"; "title", "placeholder", "text") and
// "AddLongCommentViewController" take "novelId" and a "host", a CommentPopupHost. A new
// comment or review posts through the host's "novelCommentViewModel" when given (the
// host keeps it, and its list shows the post), else through a model made for the popup.
void installTabletComments(HubOpeners &openers);

} // namespace app
