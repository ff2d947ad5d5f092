#include "foundation/lists/ListDecorations.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/LocalStringHook.h"
#include "foundation/values/Palette.h"

#include "platform/ImageView.h"
#include "platform/Label.h"

namespace {

const QColor footerGrey = Palette::screenGrey;
const QColor footerLineGrey = Palette::hairline;
const QColor headerGrey = Palette::screenGrey;
const QColor headerLineGrey = Palette::tableSeparator;
const QColor tipGrey = Palette::grey(204);

} // namespace

MediaSpaceTableViewFooterView::MediaSpaceTableViewFooterView(const QString &reuseIdentifier, QWidget *parent)
    : TableViewHeaderFooterView(reuseIdentifier, parent)
{
    myInitView();
}

void MediaSpaceTableViewFooterView::myInitView()
{
    platform::View *content = contentView();
    content->setBackgroundColor(footerGrey);
    const QRectF box = content->bounds();
    if (!m_headLineImageView) {
        m_headLineImageView = new platform::ImageView;
        m_headLineImageView->setFrame(QRectF(0, 0, box.width(), 1));
        m_headLineImageView->setBackgroundColor(footerLineGrey);
        content->addSubview(m_headLineImageView);
    }
    if (!m_footerLineImageView) {
        m_footerLineImageView = new platform::ImageView;
        m_footerLineImageView->setFrame(QRectF(0, box.height() - hairline(), box.width(), hairline()));
        m_footerLineImageView->setBackgroundColor(footerLineGrey);
        content->addSubview(m_footerLineImageView);
    }
    layoutSubviews();
}

void MediaSpaceTableViewFooterView::layoutSubviews()
{
    if (!m_headLineImageView || !m_footerLineImageView)
        return;
    const QRectF box = contentView()->bounds();
    m_headLineImageView->setFrame(QRectF(0, 0, box.width(), hairline()));
    m_footerLineImageView->setFrame(QRectF(0, box.height() - hairline(), box.width(), hairline()));
}

NavCollectionReusableView::NavCollectionReusableView(const QString &reuseIdentifier, QWidget *parent)
    : CollectionReusableView(reuseIdentifier, parent)
{
    doinit();
}

void NavCollectionReusableView::doinit()
{
    m_line1View = new platform::View(this);
    m_line2View = new platform::View(this);
    m_tips = new platform::Label(this);
    m_tips->setFont(AppFont::hyQiHei(13));
    m_tips->setTextColor(tipGrey);
    m_tips->setTextAlignment(Qt::AlignHCenter);
    addSubview(m_line1View);
    addSubview(m_line2View);
    addSubview(m_tips);
    m_tips->hide();
    applyColours();
    layoutSubviews();
}

void NavCollectionReusableView::applyColours()
{
    setBackgroundColor(headerGrey);
    m_line1View->setBackgroundColor(headerLineGrey);
    m_line2View->setBackgroundColor(headerLineGrey);
}

void NavCollectionReusableView::layoutSubviews()
{
    if (!m_tips)
        return;
    const QRectF box = bounds();
    m_line1View->setFrame(QRectF(0, 0, box.width(), hairline()));
    m_line2View->setFrame(QRectF(0, box.height() - hairline(), box.width(), hairline()));
    // Centred on the header, as wide as its text.
    const QFontMetricsF metrics(m_tips->font());
    const QSizeF text(qMin(box.width(), metrics.horizontalAdvance(m_tips->text()) + 2), metrics.height());
    m_tips->setFrame(QRectF(box.center() - QPointF(text.width() / 2, text.height() / 2), text));
}

void NavCollectionReusableView::prepareForReuse()
{
    CollectionReusableView::prepareForReuse();
    applyColours();
    m_line1View->show();
    m_line2View->show();
    m_tips->hide();
}

void NavCollectionReusableView::hideTopLine(bool hide)
{
    m_line1View->setVisible(!hide);
}
void NavCollectionReusableView::hideButtonLine(bool hide)
{
    m_line2View->setVisible(!hide);
}

void NavCollectionReusableView::fillTips(const std::optional<QString> &text)
{
    if (!text) {
        m_tips->hide();
        return;
    }
    m_tips->setText(LocalStringHook::localString(*text));
    m_tips->show();
    layoutSubviews();
}

EqualSpaceFlowLayout::EqualSpaceFlowLayout()
{
    setMinimumInteritemSpacing(5);
    setMinimumLineSpacing(5);
    setSectionInset({10, 10, 10, 10});
}

QList<QRectF> EqualSpaceFlowLayout::pack(const QList<QSizeF> &sizes, qreal width, const platform::EdgeInsets &inset,
                                         qreal interitemSpacing, qreal lineSpacing)
{
    QList<QRectF> frames;
    qreal y = inset.top;
    qreal x = inset.left;
    for (const QSizeF &size : sizes) {
        const qreal w = size.width(), h = size.height();
        x = x + w + interitemSpacing;
        qreal left;
        if (x > width - inset.right) {
            // The spacing after the item counts, so an item that would end exactly at the
            // right inset starts a new row; the row is lowered by this item's height.
            left = inset.left;
            x = inset.left + interitemSpacing + w;
            y = y + h + lineSpacing;
        } else {
            left = x - (w + interitemSpacing);
        }
        frames << QRectF(left, y, w, h);
    }
    return frames;
}

void EqualSpaceFlowLayout::prepareLayout()
{
    CollectionViewFlowLayout::prepareLayout();
    m_itemAttributes.clear();
    platform::CollectionView *view = collectionView();
    const int n = view ? view->numberOfItemsInSection(0) : 0;
    if (n < 1)
        return;
    QList<QSizeF> sizes;
    for (int i = 0; i < n; ++i) {
        const platform::IndexPath path{0, i};
        sizes << (m_delegate ? m_delegate->sizeForItemAtIndexPath(view, this, path) : itemSize());
    }
    const QList<QRectF> frames = pack(sizes, view->bounds().width(), sectionInset(), minimumInteritemSpacing(),
                                      minimumLineSpacing());
    for (int i = 0; i < n; ++i)
        m_itemAttributes << platform::CollectionViewLayoutAttributes{{0, i}, frames.at(i), QString()};
}

QList<platform::CollectionViewLayoutAttributes> EqualSpaceFlowLayout::layoutAttributesForElementsInRect(const QRectF &rect) const
{
    QList<platform::CollectionViewLayoutAttributes> found;
    for (const auto &attributes : m_itemAttributes) {
        if (attributes.frame.intersects(rect))
            found << attributes;
    }
    return found;
}

std::optional<platform::CollectionViewLayoutAttributes>
EqualSpaceFlowLayout::layoutAttributesForItemAtIndexPath(const platform::IndexPath &path) const
{
    // Only the item number counts: the layout packs section 0 alone.
    if (path.item() < 0 || path.item() >= m_itemAttributes.size())
        return std::nullopt;
    return m_itemAttributes.at(path.item());
}

bool EqualSpaceFlowLayout::shouldInvalidateLayoutForBoundsChange(const QRectF &) const
{
    return false;
}
