/*
 * Shows the reading history in a white panel at the right of a dimmed view, with rows that open a
 * novel and can be deleted singly or all at once. The rows come from a list copied from the
 * history service when the panel loads. Both kinds of deletion pass through askToDelete(), which
 * carries a row number, or -1 for all, to doDeleteRecord() once the user agrees. That method
 * changes the store and the panel's list alike, and reloadRows() then draws the result. The rows
 * use the cell class of the history page, without its edit mode.
 */
#include "BookShelf/screens/ReadRecordHistoryViewController.h"

#include "BookShelf/HistoryService.h"
#include "BookShelf/screens/HistoryViewController.h"
#include "BookShelf/screens/ShelfLook.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "reader/engine/data/Novel.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

ReadRecordHistoryViewController::ReadRecordHistoryViewController(QObject *parent) : platform::ViewController(parent)
{
}

void ReadRecordHistoryViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(0, 0, 0, 128));
    m_showContentView = new platform::View(view());
    m_showContentView->setBackgroundColor(Qt::white);
    m_titleLabel = new platform::Label(m_showContentView);
    m_titleLabel->setFont(ShelfLook::font(18));
    m_titleLabel->setTextColor(Palette::textDark);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setText(localText("阅读记录"));
    m_headViewColseBtn = new platform::Button(m_showContentView);
    m_headViewColseBtn->setTag(kCloseTag);
    m_headViewColseBtn->setTitle(localText("关闭"));
    m_headViewColseBtn->setTitleFont(ShelfLook::font(15));
    m_headViewColseBtn->setTitleColor(Palette::textGrey);
    connect(m_headViewColseBtn, &platform::Button::touchUpInside, this, [this](platform::Button *sender) {
        // The panel does not close itself; without a handler the button does nothing.
        if (m_closeHandler)
            m_closeHandler(sender->tag());
    });
    m_clearRecordBtn = new platform::Button(m_showContentView);
    m_clearRecordBtn->setTitle(localText("清除记录"));
    m_clearRecordBtn->setTitleFont(ShelfLook::font(15));
    m_clearRecordBtn->setTitleColor(ShelfLook::orange());
    // -1 is the tag that doDeleteRecord() takes to mean every row, as no row has that number.
    connect(m_clearRecordBtn, &platform::Button::touchUpInside, this, [this] { askToDelete(localText("确定清除记录?"), -1); });
    m_tableView = new platform::TableView(QRectF(), platform::TableView::Style::Plain, m_showContentView);
    m_tableView->registerClass<HistoryTableViewCell>(QStringLiteral("ReadRecordHistoryTableViewCellIndentifier"));
    m_tableView->setTableFooterView(new platform::View(QRectF(0, 0, 1, 1)));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Needs the finished table, and takes this controller as its delegate: canEditRowAtIndexPath()
    // allows a row to be deleted and commitDeleteRowAtIndexPath() puts the question.
    m_rowDeletion = new platform::TableRowDeletion(m_tableView, this);
    viewDidLayoutSubviews();
    // Last, because reloadRows() uses both the table and the row deletion made above.
    getDataListFromServer();
}

void ReadRecordHistoryViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    if (!m_showContentView)
        return;
    const QRectF box = view()->bounds();
    // The panel is never wider than the view: at 1024 it starts at x 624 and is 400 wide, at 320
    // it fills the view from x 0.
    const qreal width = qMin(kPanelWidth, box.width());
    m_showContentView->setFrame(QRectF(box.width() - width, 0, width, box.height()));
    m_titleLabel->setFrame(QRectF(80, 20, width - 160, 44));
    m_headViewColseBtn->setFrame(QRectF(10, 20, 60, 44));
    m_clearRecordBtn->setFrame(QRectF(width - 90, 20, 80, 44));
    // Begins under the strip that holds the title and buttons, which are 44 high and start at 20.
    m_tableView->setFrame(QRectF(0, 64, width, qMax(0.0, box.height() - 64)));
}

void ReadRecordHistoryViewController::getDataListFromServer()
{
    // The history is local; nothing is asked of the service.
    m_novelList = HistoryService::sharedInstance().listHistory();
    reloadRows();
}

int ReadRecordHistoryViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_novelList.size());
}

qreal ReadRecordHistoryViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kRowHeight;
}

platform::TableViewCell *ReadRecordHistoryViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<HistoryTableViewCell *>(
        tableView->dequeueReusableCell(QStringLiteral("ReadRecordHistoryTableViewCellIndentifier"), indexPath));
    // value() gives a null pointer for a row outside the list, so such a row is returned without
    // content instead of reading past the end.
    const std::shared_ptr<Novel> novel = m_novelList.value(indexPath.row);
    if (!novel)
        return cell;
    CoverImageLoader::load(cell->noveCover(), novel->novelCover, platform::imageNamed(QStringLiteral("book_cover_def.png")));
    cell->novelName()->setText(localText(novel->novelName));
    cell->novelTypeName()->setText(localText(novel->typeName));
    cell->novelTime()->setText(
        localText(QStringLiteral("%1阅读").arg(novel->readingTime.toLocalTime().toString(QStringLiteral("MM-dd")))));
    cell->setNovel(novel);
    // Also lays the cell out again, so the text leaves room for the mark: 294 wide in a row of
    // 400.
    cell->setShowsDisclosure(true);
    return cell;
}

// Takes the novel from the list and not from the cell, so it does not matter whether the row's
// cell is still there.
void ReadRecordHistoryViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                              const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::shared_ptr<Novel> novel = m_novelList.value(indexPath.row);
    if (!novel)
        return;
    // m_fromVC turns null when its screen is destroyed, so the parent also stands in for an opener
    // that has gone.
    platform::ViewController *from = m_fromVC ? m_fromVC.data() : parentViewController();
    AppService::toReadNovel(novel, from);
}

bool ReadRecordHistoryViewController::canEditRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return true;
}

// Nothing is removed yet; the row stays in the list until the question is answered.
void ReadRecordHistoryViewController::commitDeleteRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    askToDelete(localText("确定删除?"), indexPath.row);
}

// Shows the question and returns at once; the answer comes later through the handler. The tag is
// the row to delete, or -1 for all of them.
void ReadRecordHistoryViewController::askToDelete(const QString &message, int tag)
{
    // The panel may be gone by the time the user answers, and the handler then does nothing.
    QPointer<ReadRecordHistoryViewController> self(this);
    platform::AlertView *alert = platform::AlertView::alert(QString(), message, localText("取消"), {localText("确定")});
    alert->setHandler([self, tag](platform::AlertView *, int buttonIndex) {
        if (!self)
            return;
        // Button 1 is the confirming one. Any other answer for a row redraws the table to close
        // its open delete button; a refused clearing, with tag -1, has no such row and changes
        // nothing.
        if (buttonIndex == 1)
            self->doDeleteRecord(tag);
        else if (tag >= 0)
            self->reloadRows();
    });
    alert->show();
}

void ReadRecordHistoryViewController::reloadRows()
{
    // Drawn again without animation: a row left open for the question closes at once.
    m_tableView->reloadData();
    m_rowDeletion->rowsChanged();
}

// Deletes one row, or all for -1. With three rows, row 1 removes the second novel and the third
// moves up to row 1; row 5 deletes nothing and the table is only drawn again.
void ReadRecordHistoryViewController::doDeleteRecord(int row)
{
    if (row == -1) {
        // The store gets the list before it is emptied, since the list is what tells it which
        // novels to delete.
        HistoryService::sharedInstance().deleteHistory(m_novelList);
        m_novelList.clear();
    } else if (row >= 0 && row < m_novelList.size()) {
        HistoryService::sharedInstance().deleteHistory({m_novelList.at(row)});
        m_novelList.removeAt(row);
    }
    reloadRows();
}
