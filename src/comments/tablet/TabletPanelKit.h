#pragma once
// What the tablet comment panels (the two list panels, the panels of one comment, the
// author's comment tab) share besides their rows: the comment table, laying out again
// only for a new size, a table that reloads only when its frame changes, and closing the
// popup laid over them.

#include "foundation/screens/ZRPopupViewController.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>

class QKTableView;
namespace platform {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class View;
} // namespace platform

namespace TabletPanelKit {

// A clear table of the tablet detail page's comment rows with pull to refresh and no
// load more.
QKTableView *commentTable(platform::TableViewDataSource *dataSource, platform::TableViewDelegate *delegate);

// True once for each new size of `view`, which `laidOut` then holds.
bool takeNewSize(platform::View *view, QSizeF &laidOut);

// Gives the table its frame; a new frame reloads its rows.
void placeTable(platform::TableView *table, const QRectF &frame);

// Lays the popup over `parent` out again for the keyboard, in the interface orientation.
void followKeyboard(platform::View *parent, bool shown);

// Fades the open popup out of `parentOf()` and lets it go; nothing when none is open.
template <class Popup, class ParentOf>
void closePopup(QPointer<Popup> &popup, ParentOf parentOf)
{
    if (!popup)
        return;
    namespace popups = UIViewControllerZRPopupViewController;
    popups::dismissPopupViewControllerWithanimationType(popups::Fade, parentOf());
    Popup *form = popup.data();
    popup.clear();
    form->deleteLater();
}

} // namespace TabletPanelKit
