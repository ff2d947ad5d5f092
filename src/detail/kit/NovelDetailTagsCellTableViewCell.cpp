#include "detail/kit/NovelDetailTagsCellTableViewCell.h"

#include "detail/kit/DetailLook.h"
#include "detail/kit/NovelDetailTagCollectionViewCell.h"
#include "foundation/lists/ListDecorations.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <cmath>

namespace {
constexpr qreal kTagsSide = 15;
constexpr qreal kTagsTop = 10;
} // namespace

NovelDetailTagsCellTableViewCell::NovelDetailTagsCellTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_line(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_line->setBackgroundColor(DetailLook::lineColor());
    contentView()->addSubview(m_line);
}

qreal NovelDetailTagsCellTableViewCell::chipWidth(const QString &tag)
{
    return std::ceil(platform::TextMeasure::boundingSize(localText(tag), AppFont::hyQiHei(9), 1000).width()) + 14;
}

void NovelDetailTagsCellTableViewCell::configTagsData(const QVariantList &tags)
{
    if (tags.isEmpty())
        return;
    m_tagList.clear();
    for (const QVariant &tag : tags)
        m_tagList.append(tag.toString());
    qDeleteAll(m_chips);
    m_chips.clear();
    for (const QString &tag : std::as_const(m_tagList)) {
        auto *chip = new NovelDetailTagCollectionViewCell;
        chip->fillTag(tag);
        contentView()->addSubview(chip);
        m_chips.append(chip);
    }
    setNeedsLayout();
}

qreal NovelDetailTagsCellTableViewCell::placeChips(qreal width, bool apply)
{
    // The chips' list stands in from the cell's sides and packs them as every tag row
    // does: left-aligned rows, equal gaps, no insets of its own.
    const qreal listWidth = std::max<qreal>(0, width - 2 * kTagsSide);
    QList<QSizeF> sizes;
    for (const QString &tag : std::as_const(m_tagList))
        sizes << QSizeF(std::min(chipWidth(tag), listWidth), kChipHeight);
    const EqualSpaceFlowLayout layout;
    const QList<QRectF> frames = EqualSpaceFlowLayout::pack(sizes, listWidth, {}, layout.minimumInteritemSpacing(),
                                                            layout.minimumLineSpacing());
    qreal bottom = 0;
    for (int i = 0; i < frames.size(); ++i) {
        const QRectF frame = frames.at(i).translated(kTagsSide, kTagsTop);
        if (apply && i < m_chips.size())
            m_chips.at(i)->setFrame(frame);
        bottom = std::max(bottom, frames.at(i).bottom());
    }
    return bottom;
}

qreal NovelDetailTagsCellTableViewCell::getHeight()
{
    const qreal width = frame().width() > 0 ? frame().width() : DetailLook::shortSide();
    m_height = std::max(placeChips(width, false) + 20, kMinimumHeight);
    return m_height;
}

void NovelDetailTagsCellTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    placeChips(frame().width(), true);
    m_line->setFrame(QRectF(0, frame().height() - hairline(), frame().width(), hairline()));
}
