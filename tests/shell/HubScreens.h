/*
 * Gives navigation tests light screens in place of real ones, so that they can see what was opened
 * and with which id. probeOpeners fills a table of functions. The hub calls them to make a screen,
 * and the tab and reader openers also count their calls in HubCounts. The openers keep a reference
 * to that object, so it has to outlive them.
 */
#pragma once
// Screens for the navigation hub's tests: plain screens that tell the hub what they
// are, tab roots that count how many were made, and the openers that make them.

#include "platform/ViewController.h"
#include "shell/AppService.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreen.h"
#include "shell/TabViewController.h"

// Reports back the kind and id it was made with. The id stays 0 for screens opened without one,
// such as the readers.
struct ProbeScreen : platform::ViewController, HubScreen {
    ProbeScreen(HubScreenKind kind, qint64 itemId = 0) : m_kind(kind), m_itemId(itemId) {}
    HubScreenKind hubScreenKind() const override { return m_kind; }
    qint64 hubItemId() const override { return m_itemId; }
    // Counts the calls instead of loading, so a test can tell a reload from a newly made screen.
    void reloadDetail() override { ++reloads; }
    HubScreenKind m_kind;
    qint64 m_itemId;
    int reloads = 0;
};

struct ProbeTab : TabViewController {
    explicit ProbeTab(int tab) : tab(tab) {}
    int tab;
};

struct HubCounts {
    int tabRootsMade[4] = {0, 0, 0, 0};
    int readersMade = 0;
};

// Openers for every destination; the phone mine page is shared.
inline HubOpeners probeOpeners(HubCounts &counts, bool sharedMine = true)
{
    HubOpeners openers;
    for (int tab = 0; tab < 4; ++tab) {
        // The tab number is copied because the loop variable is gone when the opener runs, while
        // counts is held by reference so the caller sees the increments.
        openers.tabRoots[tab].make = [&counts, tab] {
            ++counts.tabRootsMade[tab];
            return new ProbeTab(tab);
        };
    }
    openers.tabRoots[AppService::kMineTab].shared = sharedMine;
    openers.novelReader = [&counts](const std::shared_ptr<Book> &) -> platform::ViewController * {
        ++counts.readersMade;
        return new ProbeScreen(HubScreenKind::NovelReader);
    };
    openers.comicReader = [&counts](const std::shared_ptr<ComicsDetailModel> &,
                                    const std::shared_ptr<ComicsChaps> &) -> platform::ViewController * {
        ++counts.readersMade;
        return new ProbeScreen(HubScreenKind::ComicReader);
    };
    // Of the two numbers the second is the album's id, and it becomes the screen's item id.
    openers.album = [](qint64, qint64 albumId, const QString &) -> platform::ViewController * {
        return new ProbeScreen(HubScreenKind::AlbumDetail, albumId);
    };
    openers.comicDetail = [](qint64 comicId) -> platform::ViewController * {
        return new ProbeScreen(HubScreenKind::ComicDetail, comicId);
    };
    openers.novelDetail = [](qint64 novelId, qint64, const QString &) -> platform::ViewController * {
        return new ProbeScreen(HubScreenKind::WebNovelDetail, novelId);
    };
    openers.novelReview = [](qint64, const QString &novelName, qint64) {
        // A plain controller without HubScreen, recognisable by the title it takes from the
        // novel's name.
        auto *page = new platform::ViewController;
        page->setTitle(novelName);
        return page;
    };
    return openers;
}
