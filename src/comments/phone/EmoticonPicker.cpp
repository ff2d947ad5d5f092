#include "comments/phone/EmoticonPicker.h"

#include "comments/model/CommentService.h"
#include "comments/phone/QKGrilCollectionViewCell.h"
#include "comments/phone/QKGrilCollectionViewPagerLayout.h"
#include "platform/TextField.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kDotsHeight = 20;
constexpr qreal kItemSide = 36;
constexpr qreal kSpacing = 10;
} // namespace

EmoticonPicker::EmoticonPicker(QWidget *parent) : platform::View(parent)
{
    auto layout = std::make_unique<QKGrilCollectionViewPagerLayout>();
    layout->setItemSize(QSizeF(kItemSide, kItemSide));
    layout->setMinimumLineSpacing(kSpacing);
    layout->setMinimumInteritemSpacing(kSpacing);
    layout->setPagerInsetSpacing(kSpacing);
    m_grid = new platform::CollectionView(QRectF(), std::move(layout));
    m_grid->registerClass<QKGrilCollectionViewCell>(QKGrilCollectionViewCell::kReuseIdentifier);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_grid->setBackgroundColor(Qt::white);
    setBackgroundColor(QColor(245, 245, 245));
    addSubview(m_grid);
}

QKGrilCollectionViewPagerLayout *EmoticonPicker::layout() const
{
    return static_cast<QKGrilCollectionViewPagerLayout *>(m_grid->collectionViewLayout());
}

void EmoticonPicker::layoutSubviews()
{
    m_grid->setFrame(QRectF(0, 0, frame().width(), std::max<qreal>(frame().height() - kDotsHeight, 0)));
    updatePageCount();
}

void EmoticonPicker::updatePageCount()
{
    const qreal width = m_grid->bounds().width();
    layout()->prepare(CommentService::kEmoticonCount, m_grid->bounds().size());
    m_pages = width > 0 ? int(std::ceil(layout()->collectionViewContentSize().width() / width)) : 0;
    update();
}

void EmoticonPicker::animationCommplate()
{
    const qreal width = m_grid->bounds().width();
    m_currentPage = width > 0 ? int(m_grid->contentOffset().x() / width) : 0;
    update();
}

void EmoticonPicker::drawContent(QPainter &painter)
{
    if (m_pages < 2)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal dot = 6;
    const qreal gap = 8;
    const qreal total = m_pages * dot + (m_pages - 1) * gap;
    qreal x = (frame().width() - total) / 2;
    const qreal y = frame().height() - kDotsHeight / 2 - dot / 2;
    for (int page = 0; page < m_pages; ++page, x += dot + gap) {
        painter.setBrush(page == m_currentPage ? QColor(255, 120, 90) : QColor(200, 200, 200));
        painter.drawEllipse(QRectF(x, y, dot, dot));
    }
}

int EmoticonPicker::numberOfItemsInSection(platform::CollectionView *, int)
{
    return CommentService::kEmoticonCount;
}

platform::CollectionViewCell *EmoticonPicker::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                     const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<QKGrilCollectionViewCell *>(
        collectionView->dequeueReusableCell(QKGrilCollectionViewCell::kReuseIdentifier, indexPath));
    cell->fillIcon(indexPath.row + 1);
    return cell;
}

void EmoticonPicker::didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath)
{
    auto *cell = qobject_cast<QKGrilCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!cell || !m_field)
        return;
    m_field->setText(m_field->text() + CommentService::bbCodeOfVIDiviWithNumber(cell->iconNumber()));
}

void EmoticonPicker::scrollViewDidScroll(platform::ScrollView *)
{
    animationCommplate();
}
