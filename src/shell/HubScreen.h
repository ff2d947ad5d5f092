#pragma once
// What the navigation hub needs to know of the screens its rules look for on the
// navigation stack. The hub sits below the areas that make these screens, so the
// screens tell it what they are: a reader, an album or comic detail page (with its
// id), the tablet login form, the web novel detail page.

#include <QtGlobal>

enum class HubScreenKind { NovelReader, ComicReader, AlbumDetail, ComicDetail, TabletLogin, WebNovelDetail };

class HubScreen {
public:
    virtual ~HubScreen() = default;
    virtual HubScreenKind hubScreenKind() const = 0;
    // The album id of an album page, the comic id of a comic detail page; 0 otherwise.
    virtual qint64 hubItemId() const { return 0; }
    // The web novel detail page shows the page again after a login made over it.
    virtual void reloadDetail() {}
};
