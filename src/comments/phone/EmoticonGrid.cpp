#include "comments/phone/EmoticonGrid.h"

#include "comments/model/CommentService.h"
#include "comments/phone/QKGrilCollectionViewCell.h"
#include "comments/phone/QKGrilCollectionViewPagerLayout.h"

#include <QPainter>

namespace {
constexpr qreal kEmoticonGridSpacing = 10;
}

EmoticonGrid::EmoticonGrid(const Look &look, QWidget *parent) : platform::View(parent), m_look(look)
{
    auto layout = std::make_unique<QKGrilCollectionViewPagerLayout>();
    layout->setItemSize(QSizeF(look.itemSide, look.itemSide));
    layout->setMinimumLineSpacing(kEmoticonGridSpacing);
    layout->setMinimumInteritemSpacing(kEmoticonGridSpacing);
    layout->setPagerInsetSpacing(kEmoticonGridSpacing);
    m_grid = new platform::CollectionView(QRectF(), std::move(layout));
    m_grid->registerClass<QKGrilCollectionViewCell>(QKGrilCollectionViewCell::kReuseIdentifier);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_grid->setBackgroundColor(Qt::white);
    setBackgroundColor(look.background);
    addSubview(m_grid);
}

QKGrilCollectionViewPagerLayout *EmoticonGrid::layout() const
{
    return static_cast<QKGrilCollectionViewPagerLayout *>(m_grid->collectionViewLayout());
}

qreal EmoticonGrid::preparePages()
{
    const qreal width = m_grid->bounds().width();
    layout()->prepare(CommentService::kEmoticonCount, m_grid->bounds().size());
    return width > 0 ? layout()->collectionViewContentSize().width() / width : 0;
}

int EmoticonGrid::pageAtOffset() const
{
    const qreal width = m_grid->bounds().width();
    return width > 0 ? int(m_grid->contentOffset().x() / width) : 0;
}

void EmoticonGrid::setPages(int pages, int current)
{
    m_pages = pages;
    m_currentPage = current;
    update();
}

void EmoticonGrid::layoutSubviews()
{
    m_grid->setFrame(QRectF(0, 0, frame().width(), std::max<qreal>(frame().height() - m_look.dotsHeight, 0)));
    gridLaidOut();
}

void EmoticonGrid::drawContent(QPainter &painter)
{
    if (m_pages < 2)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal dot = m_look.dot;
    const qreal total = m_pages * dot + (m_pages - 1) * m_look.dotGap;
    qreal x = (frame().width() - total) / 2;
    const qreal y = frame().height() - m_look.dotsHeight / 2 - dot / 2;
    for (int page = 0; page < m_pages; ++page, x += dot + m_look.dotGap) {
        painter.setBrush(page == m_currentPage ? m_look.currentDot : m_look.otherDot);
        painter.drawEllipse(QRectF(x, y, dot, dot));
    }
}

int EmoticonGrid::numberOfItemsInSection(platform::CollectionView *, int)
{
    return CommentService::kEmoticonCount;
}

platform::CollectionViewCell *EmoticonGrid::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                   const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<QKGrilCollectionViewCell *>(
        collectionView->dequeueReusableCell(QKGrilCollectionViewCell::kReuseIdentifier, indexPath));
    cell->fillIcon(indexPath.row + 1);
    return cell;
}

void EmoticonGrid::didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath)
{
    if (auto *cell = qobject_cast<QKGrilCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath)))
        pick(CommentService::bbCodeOfVIDiviWithNumber(cell->iconNumber()));
}

void EmoticonGrid::scrollViewDidScroll(platform::ScrollView *)
{
    gridScrolled();
}
