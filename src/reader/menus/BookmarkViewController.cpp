/*
 * Lists a book's bookmarks, opens the reader at a tapped one and deletes one after a long press.
 * load fills m_bookmarkList and switches between the table and the empty cover, and the data
 * source methods read that list. The table subclass decides between tap and long press: a tap goes
 * on to row selection, a long press to the cell's confirmation sheet. Confirming runs the closure
 * set in cellForRowAtIndexPath, which deletes the bookmark and calls load again. The book has to
 * be set before the view appears, since load does nothing without one.
 */
#include "reader/menus/BookmarkViewController.h"

#include "foundation/lists/QKTableView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/MainClock.h"
#include "reader/menus/ChapterDirectory.h"
#include "shell/LocaleService.h"

#include <QMouseEvent>

namespace {

platform::Label *makeLabel(QWidget *parent, qreal size, const QColor &color)
{
    auto *label = new platform::Label(parent);
    label->setFont(AppFont::hyQiHei(size));
    label->setTextColor(color);
    return label;
}

// A list that tells a press held for the long-press time from a tap.
class BookmarkTableView : public QKTableView {
public:
    using QKTableView::QKTableView;
    // While this is unset, a long press is handled as an ordinary tap.
    std::function<void(const platform::IndexPath &)> whenLongPress;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Taken before the base class sees the press, so its own handling does not shorten the
        // measured time.
        m_pressedAt = platform::MainClock::now();
        QKTableView::mousePressEvent(event);
    }
    void tapAt(const QPointF &contentPoint) override
    {
        const qint64 held = platform::MainClock::now() - m_pressedAt;
        const std::optional<platform::IndexPath> path = indexPathForRowAtPoint(contentPoint);
        // The clock is compared in nanoseconds: 0.5 s is 500,000,000, so 499 ms is still a tap. A
        // press that hits no row also goes to the base class.
        if (path && whenLongPress && held >= qint64(BookmarkViewController::kLongPressSeconds * 1e9)) {
            whenLongPress(*path);
            // Returns without the base call, so a long press does not select the row and open the
            // reader as well.
            return;
        }
        QKTableView::tapAt(contentPoint);
    }

private:
    qint64 m_pressedAt = 0;
};

} // namespace

BookmarkViewCell::BookmarkViewCell(const QString &identifier, QWidget *parent) : platform::TableViewCell(identifier, parent)
{
    setBackgroundColor(Qt::white);
    m_chapterTitle = makeLabel(contentView(), 14, Palette::textDark);
    m_articleTitle = makeLabel(contentView(), 14, Palette::textDark);
    m_summary = makeLabel(contentView(), 14, Palette::textGrey);
    m_summary->setNumberOfLines(2);
    m_time = makeLabel(contentView(), 10, Palette::textLight);
    m_percent = makeLabel(contentView(), 10, Palette::textLight);
    m_percent->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_splitView = new platform::View(contentView());
    m_splitView->setBackgroundColor(QColor(220, 220, 220));
}

// The texts keep 15 points on either side and end at 112 of the 120 points. In a content view 320
// wide the usable width is 290, so the date takes 145 and the percentage starts at x = 160. The
// divider fills the last 0.75 points.
void BookmarkViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const qreal width = contentView()->bounds().width() - 30;
    m_chapterTitle->setFrame(QRectF(15, 10, width, 20));
    m_articleTitle->setFrame(QRectF(15, 32, width, 20));
    m_summary->setFrame(QRectF(15, 54, width, 40));
    m_time->setFrame(QRectF(15, 96, width / 2, 16));
    m_percent->setFrame(QRectF(15 + width / 2, 96, width / 2, 16));
    m_splitView->setFrame(QRectF(0, kHeight - 0.75, contentView()->bounds().width(), 0.75));
}

void BookmarkViewCell::setRow(const BookmarkRow &row)
{
    // The cell keeps its own copy, so the delete closure takes the bookmark's id from the cell and
    // not from an index that may have moved.
    m_row = row;
    Log::info(QStringLiteral("-----  pos:%1").arg(row.pos));
    m_chapterTitle->setText(row.chapterTitle);
    m_articleTitle->setText(row.articleTitle);
    m_summary->setText(row.summaryText());
    m_percent->setText(row.percentText());
    m_time->setText(row.timeText());
}

void BookmarkViewCell::longPressedOncell()
{
    platform::AlertView *sheet = platform::AlertView::actionSheet(
        localText(QStringLiteral("删除书签")), localText(QStringLiteral("取消")), localText(QStringLiteral("删除")), {});
    // The sheet can still be open when the cell is destroyed; the handler then does nothing.
    const QPointer<BookmarkViewCell> self(this);
    sheet->setHandler([self](platform::AlertView *, int index) {
        Log::info(QStringLiteral("User Pressed Button %1").arg(index));
        // The destructive button comes first.
        if (index == 0 && self && self->whenLongPress)
            self->whenLongPress(self);
    });
    sheet->show();
}

void BookmarkViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    // Kept in a variable of the subclass type, because whenLongPress is not a member of
    // QKTableView, the type of m_myTableView.
    auto *table = new BookmarkTableView(view()->bounds(), platform::TableView::Style::Plain, view());
    m_myTableView = table;
    table->registerClass<BookmarkViewCell>(BookmarkViewCell::kReuseIdentifier);
    table->setDataSource(this);
    table->setDelegate(this);
    // load reads the whole list in one go, so there is nothing to pull or page in.
    table->setEnableRefresh(false);
    table->setEnableLoadMore(false);
    table->whenLongPress = [this](const platform::IndexPath &path) {
        // The cast gives null when there is no cell for the path, and the press is then ignored.
        if (auto *cell = qobject_cast<BookmarkViewCell *>(m_myTableView->cellForRowAtIndexPath(path)))
            cell->longPressedOncell();
    };
    m_cover = EmptyListCover::make(view());
    viewDidLayoutSubviews();
}

void BookmarkViewController::viewDidLayoutSubviews()
{
    if (!m_myTableView)
        return;
    m_cover.layout(m_myTableView, view()->bounds());
}

void BookmarkViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Fits the view to its container before the rows are loaded; without a platform::View as
    // parent the frame stays as it is.
    if (auto *super = qobject_cast<platform::View *>(view()->parentWidget()))
        view()->setFrame(super->bounds());
    load();
}

// Needs the table and cover from viewDidLoad. It reads the store afresh each time, so it serves
// both an appearance and the refresh after a deletion.
void BookmarkViewController::load()
{
    if (!m_book) {
        Log::info(QStringLiteral("-----  book is nill"));
        return;
    }
    m_bookmarkList = BookmarkList::load(*m_book);
    const bool empty = m_bookmarkList.isEmpty();
    // Exactly one of the table and the cover is visible after this.
    m_myTableView->setHidden(empty);
    m_cover.view->setHidden(!empty);
    if (empty)
        m_cover.tips->setText(localText(QStringLiteral("暂无书签")));
    else
        m_myTableView->reloadData();
}

int BookmarkViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_bookmarkList.size());
}

platform::TableViewCell *BookmarkViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                       const platform::IndexPath &indexPath)
{
    // The static_cast relies on viewDidLoad having registered BookmarkViewCell under this
    // identifier.
    auto *cell = static_cast<BookmarkViewCell *>(tableView->dequeueReusableCell(BookmarkViewCell::kReuseIdentifier, indexPath));
    // An index outside the current list gets a cell without new content instead of reading past
    // the end.
    if (indexPath.row < 0 || indexPath.row >= m_bookmarkList.size())
        return cell;
    cell->setRow(m_bookmarkList[indexPath.row]);
    const QPointer<BookmarkViewController> self(this);
    // Set again each time a cell is handed out, since cells are reused. The deletion needs only
    // the cell's row and goes ahead even if the controller is gone; only the reload needs the
    // controller. As load reads the store again, a bookmark that could not be deleted shows up
    // once more.
    cell->whenLongPress = [self](BookmarkViewCell *pressed) {
        BookmarkList::remove(pressed->row().bookmarkId);
        if (self)
            self->load();
    };
    return cell;
}

qreal BookmarkViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return BookmarkViewCell::kHeight;
}

void BookmarkViewController::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    if (!m_book || indexPath.row < 0 || indexPath.row >= m_bookmarkList.size())
        return;
    // The position is stored before the reader is opened or refreshed, so that it finds the
    // bookmark's place.
    BookmarkList::choose(*m_book, m_bookmarkList[indexPath.row]);
    // m_fromVC is a QPointer and turns null when that controller is destroyed; this list then
    // stands in as the starting screen.
    CatalogueNavigation::toReadBook(*m_book, m_readViewModel, m_fromVC ? m_fromVC.data() : this);
}
