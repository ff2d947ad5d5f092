/*
 * A transparent row whose single grey label fills it; callers set the label's text themselves, as
 * the stored id and name do not change what is shown.
 */
#include "detail/kit/NovelDetailInfoNovelTableViewCell.h"

#include "detail/kit/DetailLook.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"

NovelDetailInfoNovelTableViewCell::NovelDetailInfoNovelTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent), m_novelLabel(DetailLook::label(13, Palette::textGrey))
{
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    separatorView()->setHidden(true);
    contentView()->addSubview(m_novelLabel);
}

NovelDetailInfoNovelTableViewCell *NovelDetailInfoNovelTableViewCell::instance()
{
    return new NovelDetailInfoNovelTableViewCell;
}

void NovelDetailInfoNovelTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // Set after the base layout, so these frames win and the label reaches the row's edges.
    contentView()->setFrame(bounds());
    m_novelLabel->setFrame(bounds());
}
