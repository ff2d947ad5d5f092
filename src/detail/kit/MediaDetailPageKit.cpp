/*
 * Builds the detail pages' table and supplies its rows in two ways. Plain rows, short comments and
 * footers are dequeued from the table by id, so `makeTable` has to register those ids first. The
 * other rows live in one guarded slot each: `keptDetailCell` makes the row on first need, and
 * later calls return the same one, refilled where it has content. The height helpers measure a
 * filled cell at a given width, and the page asks for them separately from the rows.
 */
#include "detail/kit/MediaDetailPageKit.h"

#include "account/AccountService.h"
#include "audio/MediaDetailTable.h"
#include "detail/kit/NovelDetailSimpleCmtTableViewCell.h"
#include "foundation/lists/ListDecorations.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

#include <algorithm>

// The delegates are borrowed pointers and must outlive the rows that report to them. A page that
// owns its kit and passes itself meets this.
MediaDetailPageKit::MediaDetailPageKit(const QString &commonCellId, const QString &footerId, Delegates delegates)
    : m_commonCellId(commonCellId), m_footerId(footerId), m_delegates(delegates)
{
}

MediaDetailPageKit::~MediaDetailPageKit()
{
    // Every kept slot has to be listed here. A row out of the table has no parent to delete it and
    // would leak if left out; the measuring cell is never given to a table by the kit, so it is
    // freed here too.
    const QList<QPointer<platform::TableViewCell>> cells{
        m_introduce.data(),  m_commentOperate.data(), m_noCmtTip.data(),      m_cmtBottom.data(),
        m_authorInfo.data(), m_authorNovels.data(),   m_measureComment.data()};
    for (const QPointer<platform::TableViewCell> &cell : cells) {
        if (cell && !cell->parentWidget())
            delete cell.data();
    }
}

QKTableView *MediaDetailPageKit::makeTable(platform::TableView::Style style, const QColor &background,
                                           platform::TableViewDataSource *dataSource,
                                           platform::TableViewDelegate *delegate) const
{
    // The table is made without a parent or a size, so the caller has to place it and see to its
    // deletion.
    auto *table = new QKTableView(QRectF(), style);
    table->setBackgroundColor(background);
    table->setSeparatorColor(Qt::transparent);
    table->setEstimatedRowHeight(44);
    table->setEnableRefresh(true);
    table->setEnableLoadMore(false);
    table->registerClass<platform::TableViewCell>(m_commonCellId);
    table->registerClass<NovelDetailSimpleCmtTableViewCell>(NovelDetailSimpleCmtTableViewCell::reuseId);
    table->registerHeaderFooterClass<MediaSpaceTableViewFooterView>(m_footerId);
    // Connected after the ids are registered, so a row asked for from here on finds its class.
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    return table;
}

platform::TableViewCell *MediaDetailPageKit::commonRow(platform::TableView *tableView, const platform::IndexPath &indexPath) const
{
    return tableView->dequeueReusableCell(m_commonCellId, indexPath);
}

// The common id also serves other plain rows, so colour, font and text are set on each call; a
// recycled cell may carry another row's look.
platform::TableViewCell *MediaDetailPageKit::titleRow(platform::TableView *tableView, const platform::IndexPath &indexPath,
                                                      const QString &title) const
{
    platform::TableViewCell *cell = commonRow(tableView, indexPath);
    cell->setBackgroundColor(Qt::white);
    cell->textLabel()->setFont(AppFont::hyQiHei(15));
    cell->textLabel()->setTextColor(Palette::textDark);
    cell->textLabel()->setText(localText(title));
    return cell;
}

MediaDetailIntroduceTableViewCell *MediaDetailPageKit::introduceRow(const QString &introduction)
{
    MediaDetailIntroduceTableViewCell *cell = keptDetailCell(m_introduce);
    cell->configCellData(introduction);
    return cell;
}

MediaDetailCommentOperateTableViewCell *MediaDetailPageKit::writeCommentRow()
{
    // Read before `keptDetailCell`, which fills the slot. The delegate is set once per instance;
    // if the row was deleted with its table, the slot is null again and the next row gets the
    // delegate anew.
    const bool fresh = !m_commentOperate;
    MediaDetailCommentOperateTableViewCell *cell = keptDetailCell(m_commentOperate);
    if (fresh)
        cell->setDelegate(m_delegates.writeComment);
    return cell;
}

MediaDetailNoCmtTipTableViewCell *MediaDetailPageKit::noCommentTipRow(qint64 commentType)
{
    MediaDetailNoCmtTipTableViewCell *cell = keptDetailCell(m_noCmtTip);
    cell->configTipDesc(commentType);
    return cell;
}

platform::TableViewCell *MediaDetailPageKit::commentRow(platform::TableView *tableView, const platform::IndexPath &indexPath,
                                                        const QVariantMap &comment) const
{
    // The cast holds because `makeTable` registers this class under this id.
    auto *cell = static_cast<NovelDetailSimpleCmtTableViewCell *>(
        tableView->dequeueReusableCell(NovelDetailSimpleCmtTableViewCell::reuseId, indexPath));
    cell->fillData(comment);
    cell->configListLayout();
    return cell;
}

MediaDetailCmtBottomTableViewCell *MediaDetailPageKit::allCommentsRow(qint64 total)
{
    const bool fresh = !m_cmtBottom;
    MediaDetailCmtBottomTableViewCell *cell = keptDetailCell(m_cmtBottom);
    if (fresh)
        cell->setDelegate(m_delegates.allComments);
    cell->configCellData(total);
    return cell;
}

MediaDetailAuthorInfoTableViewCell *MediaDetailPageKit::authorRow(const QString &avatar, const QString &name,
                                                                  const QString &introduction)
{
    MediaDetailAuthorInfoTableViewCell *cell = keptDetailCell(m_authorInfo);
    cell->configCellData(avatar, QString(), name, introduction);
    return cell;
}

MediaDetailAuthorNovelsTableViewCell *MediaDetailPageKit::authorWorksRow(const QVariantList &works, int kind)
{
    const bool fresh = !m_authorNovels;
    MediaDetailAuthorNovelsTableViewCell *cell = keptDetailCell(m_authorNovels);
    if (fresh)
        cell->setDelegate(m_delegates.authorWorks);
    cell->configCellData(works, kind);
    return cell;
}

qreal MediaDetailPageKit::rowWidth(platform::TableView *tableView)
{
    // A table not laid out yet has width 0, and measuring at 0 would give useless heights, so the
    // screen's width stands in until then.
    return tableView->frame().width() > 0 ? tableView->frame().width() : platform::Screen::mainBounds().width();
}

qreal MediaDetailPageKit::introduceHeight(platform::TableViewCell *filled, qreal width)
{
    return std::max<qreal>(filled->fittingHeight(width) + 1, MediaDetailTable::kDefaultRowHeight);
}

// The cell must already hold its text, since the height comes from its content. A fitting height
// of 120 gives 121 and is raised to 135; 150 gives 151.
qreal MediaDetailPageKit::authorHeight(platform::TableViewCell *filled, qreal width)
{
    return std::max<qreal>(filled->fittingHeight(width) + 1, 135);
}

// Measures on a cell of its own, so the visible rows are left alone. It is filled and laid out by
// the same two calls as `commentRow`; a change to one must be made in the other, or heights and
// rows disagree.
qreal MediaDetailPageKit::commentHeight(const QVariantMap &comment, qreal width)
{
    NovelDetailSimpleCmtTableViewCell *cell = keptDetailCell(m_measureComment);
    cell->fillData(comment);
    cell->configListLayout();
    return cell->fittingHeight(width) + 1;
}

platform::View *MediaDetailPageKit::footer(platform::TableView *tableView, bool topLine, bool bottomLine) const
{
    auto *footer = static_cast<MediaSpaceTableViewFooterView *>(tableView->dequeueReusableHeaderFooterView(m_footerId));
    if (!footer)
        return nullptr;
    // Footers are reused, so both lines are set each time, shown or hidden, or a line from another
    // section would remain.
    footer->headLineImageView()->setHidden(!topLine);
    footer->footerLineImageView()->setHidden(!bottomLine);
    return footer;
}

// True tells the caller to stop, because the user was signed out and was sent to the login page.
// The result of the push itself is not passed on.
bool MediaDetailPageKit::openLoginIfSignedOut(platform::ViewController *from)
{
    if (AccountService::currentAccount())
        return false;
    AppService::pushScreenNamed(HubScreenNames::phoneLogin, from, {});
    return true;
}
