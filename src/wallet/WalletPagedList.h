#pragma once
// The model under the wallet's paged lists (the records tabs and the subscription
// list): the records taken so far, the page last taken, whether more may follow and
// whether a page is on its way. It builds the list's table (pull-to-refresh and
// load-more on) and takes a page's answer into the records.

#include <QString>
#include <QVariantList>

class HttpClientResponse;
class QKTableView;
namespace platform {
class TableViewDataSource;
class TableViewDelegate;
class View;
class ViewController;
} // namespace platform

class WalletPagedList {
public:
    // What a page that comes back empty shows: a null text shows nothing.
    struct EmptyTips {
        QString firstPage;
        QString laterPage;
    };

    // A plain table over `root` with an empty footer, answering to `list`, with
    // pull-to-refresh and load-more on.
    template <class List>
    static QKTableView *makeTable(platform::View *root, List *list)
    {
        return makeTable(root, list, list);
    }
    static QKTableView *makeTable(platform::View *root, platform::TableViewDataSource *dataSource,
                                  platform::TableViewDelegate *delegate);

    // Takes the answer for a page (its "page" parameter): hides the page's HUD, ends the
    // table's pull or load-more and, on success, starts the records again with page 0 or
    // adds a later page; an empty page leaves no more to load. A failure shows the
    // service's message when it has one. Answers whether the answer succeeded.
    bool takeAnswer(platform::ViewController *page, QKTableView *table, const HttpClientResponse &response,
                    const EmptyTips &tips);

    QVariantList records;
    qint64 currentPageNo = 0;
    bool hasMorePager = true;
    bool isLoading = false;
};
