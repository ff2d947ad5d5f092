#pragma once
// The comic and album comment pages, opened by name from the comic detail page, the comic
// reader's menu and the album page.

struct HubOpeners;

namespace app {

// "ComicShortCommentListViewController" and "MediaShortCommentListViewController" take the
// opener's list model as "viewModel" (or only "comicId" / "albumId", and then the page
// keeps a model of its own) and the work's name as "comicName" or "novelName";
// "ComicShortCommentDetailViewController" and "MediaShortCommentDetailViewController"
// take the comment dictionary as "comment".
void installMediaComments(HubOpeners &openers);

} // namespace app
