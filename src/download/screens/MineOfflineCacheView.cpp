/*
 * Lists downloaded novels in a table, and this view acts as data source, delegate and deletion
 * delegate for it. The constructor builds the children, reads the history once into m_dataList,
 * then reloads the table; from there on the table's questions are answered out of that list by row
 * number. A deletion runs from commitDeleteRowAtIndexPath through an alert to deleteRow, which
 * changes the stored history, the list and the table in that order. The cell class holds no novel,
 * just the texts and cover it was last given.
 */
#include "download/screens/MineOfflineCacheView.h"

#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "download/DownloadHistoryService.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/AlertView.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "reader/engine/data/Novel.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {
// In a content area of the full 83-point row height, a 67-point cover leaves 8 points above and
// below.
constexpr QSizeF kCover(50, 67);
} // namespace

MineOffLineCacheTableViewCell::MineOffLineCacheTableViewCell(const QString &identifier, QWidget *parent)
    : platform::TableViewCell(identifier, parent)
{
    setBackgroundColor(Qt::white);
    m_coverImageView = new platform::ImageView(contentView());
    m_nameLabel = new platform::Label(contentView());
    m_nameLabel->setFont(AppFont::hyQiHei(15));
    m_nameLabel->setTextColor(Palette::mineRowText);
    m_categoryLabel = new platform::Label(contentView());
    m_categoryLabel->setFont(AppFont::hyQiHei(13));
    m_categoryLabel->setTextColor(Qt::lightGray);
    m_readInfoLabel = new platform::Label(contentView());
    m_readInfoLabel->setFont(AppFont::hyQiHei(13));
    m_readInfoLabel->setTextColor(Qt::lightGray);
    m_readInfoLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_disclosure = new platform::Label(contentView());
    m_disclosure->setText(QStringLiteral("›"));
    m_disclosure->setFont(AppFont::hyQiHei(22));
    m_disclosure->setTextColor(Palette::rowChevron);
    m_disclosure->setTextAlignment(Qt::AlignCenter);
}

void MineOffLineCacheTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const QRectF box = contentView()->bounds();
    m_coverImageView->setFrame(QRectF(QPointF(15, (box.height() - kCover.height()) / 2), kCover));
    // The cover starts at 15 and is 50 wide, so the text column starts at 65 + 15 = 80.
    const qreal left = m_coverImageView->frame().right() + 15;
    constexpr qreal kDisclosureWidth = 30;
    m_disclosure->setFrame(QRectF(box.width() - kDisclosureWidth, 0, kDisclosureWidth - 8, box.height()));
    // The right end is measured back from the row's edge: in a row 764 wide the mark takes 734 to
    // 756 and this label 619 to 729. The two lines on the left then get 619 - 80 - 10 = 529
    // points, so this frame must be set before theirs.
    m_readInfoLabel->setFrame(QRectF(box.width() - kDisclosureWidth - 115, 0, 110, box.height()));
    m_nameLabel->setFrame(QRectF(left, 14, m_readInfoLabel->frame().left() - left - 10, 24));
    m_categoryLabel->setFrame(QRectF(left, 44, m_readInfoLabel->frame().left() - left - 10, 20));
}

void MineOffLineCacheTableViewCell::configCellData(const QString &coverName, const QString &name, const QString &category,
                                                   const QString &readedInfo)
{
    CoverImageLoader::load(m_coverImageView, coverName, QImage());
    // The three texts are localised here, so callers pass them as stored.
    m_nameLabel->setText(localText(name));
    m_categoryLabel->setText(localText(category));
    m_readInfoLabel->setText(localText(readedInfo));
}

MineOfflineCacheView::MineOfflineCacheView(const QRectF &frame, QWidget *parent) : ZRBaseView(frame, parent)
{
    setBackgroundColor(Palette::screenGrey);
    m_headView = new platform::View(this);
    m_headView->setBackgroundColor(Qt::white);
    m_headTitleLabel = new platform::Label(m_headView);
    m_headTitleLabel->setFont(AppFont::hyQiHei(17));
    m_headTitleLabel->setTextAlignment(Qt::AlignCenter);
    m_headTitleLabel->setText(localText(QStringLiteral("离线缓存")));
    // The table starts with an empty frame and gets its real one from the layoutSubviews call
    // below.
    m_tableView = new platform::TableView(QRectF(), platform::TableView::Style::Plain, this);
    // The class must be registered before the first reload, because cellForRowAtIndexPath dequeues
    // by this identifier and casts the result to this type.
    m_tableView->registerClass<MineOffLineCacheTableViewCell>(MineOffLineCacheTableViewCell::kReuseIdentifier);
    m_tableView->setEstimatedRowHeight(MineOffLineCacheTableViewCell::kHeight);
    m_tableView->setRowHeight(MineOffLineCacheTableViewCell::kHeight);
    m_tableView->setSectionHeaderHeight(0.5);
    m_tableView->setSectionFooterHeight(0.5);
    // A clear 44-point footer leaves room to scroll the last row up from the bottom edge.
    auto *footer = new platform::View(QRectF(0, 0, frame.width(), 44));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_rowDeletion = new platform::TableRowDeletion(m_tableView, this);
    // Called directly to place the children for the initial frame; inside a constructor this
    // resolves to this class's own version.
    layoutSubviews();

    const std::shared_ptr<AccountMoney> money = AccountService::currentAccountMoney();
    // A negative balance asks the account service for a reload; with no account money at hand
    // nothing is requested. The list below does not wait for it.
    if (money && money->fireMoneyRemain < 0)
        AccountService::sharedInstance().reloadUserMoney();
    m_dataList = DownloadHistoryService::sharedInstance().listDownloadNovelHistory();
    // The data source was attached while m_dataList was still empty, so the table has to be told
    // to count its rows again.
    m_tableView->reloadData();
}

void MineOfflineCacheView::layoutSubviews()
{
    ZRBaseView::layoutSubviews();
    // A layout pass may come before the constructor has made the table. The header view and its
    // title are made earlier, so a table that exists means they do too.
    if (!m_tableView)
        return;
    const qreal w = bounds().width();
    m_headView->setFrame(QRectF(0, 0, w, kHeadHeight));
    m_headTitleLabel->setFrame(m_headView->bounds());
    // The extra point leaves a line of the grey background showing between header and table: in a
    // view 660 high the table runs from 45 for 615 points.
    m_tableView->setFrame(QRectF(0, kHeadHeight + 1, w, bounds().height() - kHeadHeight - 1));
}

int MineOfflineCacheView::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_dataList.size());
}

platform::TableViewCell *MineOfflineCacheView::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                     const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<MineOffLineCacheTableViewCell *>(
        tableView->dequeueReusableCell(MineOffLineCacheTableViewCell::kReuseIdentifier, indexPath));
    // value() gives a null pointer for a row outside the list, where at() would not tolerate it;
    // such a row gets its cell back without new content.
    const std::shared_ptr<Novel> novel = m_dataList.value(indexPath.row);
    if (!novel)
        return cell;
    // The date is taken in local time, so a reading on 5 March shows as "03-05阅读"; the year is not
    // shown.
    const QString readInfo = QStringLiteral("%1阅读").arg(
        novel->readingTime.toLocalTime().toString(QStringLiteral("MM-dd")));
    cell->configCellData(novel->novelCover, novel->novelName, novel->typeName, readInfo);
    return cell;
}

qreal MineOfflineCacheView::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return MineOffLineCacheTableViewCell::kHeight;
}

void MineOfflineCacheView::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    // The highlight is cleared before the lookup, so it goes even when there is no novel to open.
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::shared_ptr<Novel> novel = m_dataList.value(indexPath.row);
    if (!novel)
        return;
    AppService::toReadNovel(novel, fromVC());
}

bool MineOfflineCacheView::canEditRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return true;
}

void MineOfflineCacheView::commitDeleteRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    const int row = indexPath.row;
    // The answer arrives after this method has returned, and the view may be gone by then; the
    // guarded pointer turns null in that case and the handler does nothing.
    const QPointer<MineOfflineCacheView> self(this);
    platform::AlertView *alert = platform::AlertView::alert(QString(), localText(QStringLiteral("确定删除?")),
                                                            localText(QStringLiteral("取消")),
                                                            {localText(QStringLiteral("确定"))});
    alert->setHandler([self, row](platform::AlertView *, int buttonIndex) {
        if (!self)
            return;
        // Button 1 is the confirming one. Any other answer keeps the novel and only closes the
        // row's delete button.
        if (buttonIndex == 1)
            self->deleteRow(row);
        else
            self->m_rowDeletion->hideDeleteConfirmation();
    });
    alert->show();
}

void MineOfflineCacheView::deleteRow(int row)
{
    // The row number was captured when the alert was made, so it is checked against the list as it
    // stands now.
    if (row < 0 || row >= m_dataList.size())
        return;
    // The history is told first, while the list still holds the novel. The list must shrink before
    // the reload, or the table would count the deleted row again.
    DownloadHistoryService::sharedInstance().deleteDownloadNovelHistory({m_dataList.at(row)});
    m_dataList.removeAt(row);
    m_tableView->reloadData();
    m_rowDeletion->rowsChanged();
}
