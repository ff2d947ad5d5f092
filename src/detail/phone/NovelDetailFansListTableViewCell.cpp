#include "detail/phone/NovelDetailFansListTableViewCell.h"

#include "detail/kit/DetailLook.h"
#include "detail/phone/NovelDetailFansTableViewCell.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/PageDotsView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "shell/LocaleService.h"

#include <cmath>

namespace {
constexpr qreal kPagesHeight = NovelDetailFansListTableViewCell::kPerPage * NovelDetailFansTableViewCell::kRowHeight;
constexpr qreal kDotsHeight = 20;
} // namespace

NovelDetailFansListTableViewCell::NovelDetailFansListTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_scrollView(new platform::ScrollView),
      m_pageControl(new PageDotsView),
      m_emptyTitle(new platform::Label),
      m_emptyDescription(new platform::Label)
{
    setBackgroundColor(Qt::white);
    const qreal w = pageWidth();
    m_tableView1 = createTableView(QRectF(0, 0, w, kPagesHeight), 1);
    m_tableView2 = createTableView(QRectF(w, 0, w, kPagesHeight), 2);
    m_scrollView->addContentSubview(m_tableView1);
    m_scrollView->addContentSubview(m_tableView2);
    m_scrollView->setContentSize(QSizeF(2 * w, kPagesHeight));
    m_scrollView->setShowsVerticalScrollIndicator(false);
    connect(m_scrollView, &platform::ScrollView::didEndDragging, this, [this](bool) { settlePage(); });

    m_emptyTitle->setFont(AppFont::hyQiHei(14));
    m_emptyTitle->setTextColor(Palette::textDark);
    m_emptyTitle->setTextAlignment(Qt::AlignCenter);
    m_emptyTitle->setText(localText("暂无粉丝"));
    m_emptyDescription->setFont(AppFont::hyQiHei(10));
    m_emptyDescription->setTextColor(QColor(144, 144, 144));
    m_emptyDescription->setTextAlignment(Qt::AlignCenter);
    m_emptyDescription->setText(localText("你可以通过收藏，点赞，评分，月票和打赏成为第一个粉丝"));
    m_tableView1->addSubview(m_emptyTitle);
    m_tableView1->addSubview(m_emptyDescription);

    contentView()->addSubview(m_scrollView);
    contentView()->addSubview(m_pageControl);
    reloadFans();
}

NovelDetailFansListTableViewCell::~NovelDetailFansListTableViewCell()
{
    m_tableView1->setDataSource(nullptr);
    m_tableView1->setDelegate(nullptr);
    m_tableView2->setDataSource(nullptr);
    m_tableView2->setDelegate(nullptr);
}

qreal NovelDetailFansListTableViewCell::pageWidth() const
{
    return DetailLook::shortSide() - 14;
}

platform::TableView *NovelDetailFansListTableViewCell::createTableView(const QRectF &frame, int tag)
{
    auto *table = new platform::TableView(frame);
    table->setTag(tag);
    table->setDataSource(this);
    table->setDelegate(this);
    table->setSeparatorColor(Qt::transparent);
    table->registerClass<NovelDetailFansTableViewCell>(fansCellId);
    return table;
}

void NovelDetailFansListTableViewCell::configData(const QVariantList &fans)
{
    m_fansList = fans;
    reloadFans();
}

void NovelDetailFansListTableViewCell::reloadFans()
{
    const qreal w = pageWidth();
    const bool empty = m_fansList.isEmpty();
    m_emptyTitle->setHidden(!empty);
    m_emptyDescription->setHidden(!empty);
    m_tableView1->reloadData();
    if (m_fansList.size() > kPerPage) {
        m_tableView2->reloadData();
        m_scrollView->setContentSize(QSizeF(2 * w, kPagesHeight));
        m_pageControl->setNumberOfPages(2);
        m_pageControl->setHidden(false);
    } else {
        m_scrollView->setContentSize(QSizeF(w, kPagesHeight));
        m_scrollView->setContentOffset(QPointF(0, 0));
        m_pageControl->setNumberOfPages(1);
        m_pageControl->setHidden(true);
    }
    m_pageControl->setCurrentPage(qint64(std::round(m_scrollView->contentOffset().x() / w)));
}

void NovelDetailFansListTableViewCell::settlePage()
{
    const qreal w = pageWidth();
    const int pages = m_fansList.size() > kPerPage ? 2 : 1;
    const int page = std::clamp(int(std::round(m_scrollView->contentOffset().x() / w)), 0, pages - 1);
    showPage(page);
}

void NovelDetailFansListTableViewCell::showPage(int page)
{
    const qreal w = pageWidth();
    m_scrollView->setContentOffset(QPointF(page * w, 0), false);
    m_pageControl->setCurrentPage(page);
}

qreal NovelDetailFansListTableViewCell::getHeight()
{
    return kPagesHeight + kDotsHeight;
}

int NovelDetailFansListTableViewCell::numberOfRowsInSection(platform::TableView *tableView, int)
{
    const int count = int(m_fansList.size());
    return tableView->tag() == 1 ? std::min(count, kPerPage) : std::max(count - kPerPage, 0);
}

platform::TableViewCell *NovelDetailFansListTableViewCell::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                 const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<NovelDetailFansTableViewCell *>(tableView->dequeueReusableCell(fansCellId, indexPath));
    const int index = (tableView->tag() - 1) * kPerPage + indexPath.row;
    if (index >= 0 && index < m_fansList.size())
        cell->fillIndex(index + 1, m_fansList.at(index).toMap(), 0);
    return cell;
}

qreal NovelDetailFansListTableViewCell::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return NovelDetailFansTableViewCell::kRowHeight;
}

void NovelDetailFansListTableViewCell::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                               const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    auto *cell = dynamic_cast<NovelDetailFansTableViewCell *>(tableView->cellForRowAtIndexPath(indexPath));
    if (cell && !cell->data().isEmpty() && m_openFansHomePage)
        m_openFansHomePage(cell->data());
}

void NovelDetailFansListTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = pageWidth();
    contentView()->setFrame(bounds());
    m_scrollView->setFrame(QRectF(7, 0, w, kPagesHeight));
    m_tableView1->setFrame(QRectF(0, 0, w, kPagesHeight));
    m_tableView2->setFrame(QRectF(w, 0, w, kPagesHeight));
    m_emptyTitle->setFrame(QRectF(0, 80, w, 24));
    m_emptyDescription->setFrame(QRectF(0, 110, w, 18));
    m_pageControl->setFrame(QRectF(0, kPagesHeight, frame().width(), kDotsHeight));
}
