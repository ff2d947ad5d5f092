#include "detail/phone/NovelDetailActionCollectionViewCell.h"

#include "detail/kit/DetailLook.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Animation.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QPointer>

namespace {

constexpr qreal kGlyph = 16;
// The name keeps this far from the dividers on either side.
constexpr qreal kNameInset = 4;
constexpr double kPlusStepSeconds = 1.0;

IcomoonIcon coloured(IcomoonIcon icon, const QColor &colour)
{
    icon.setForegroundColor(colour);
    return icon;
}

} // namespace

NovelDetailActionCollectionViewCell::NovelDetailActionCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_iconImageView(new platform::ImageView),
      m_nameLabel(new platform::Label),
      m_splitLineView(new platform::View),
      m_plusLabel(new platform::Label)
{
    setBackgroundColor(Qt::white);
    m_nameLabel->setTextAlignment(Qt::AlignCenter);
    m_splitLineView->setBackgroundColor(DetailLook::lineColor());
    contentView()->addSubview(m_iconImageView);
    contentView()->addSubview(m_nameLabel);
    contentView()->addSubview(m_splitLineView);
    stylePlusLabel(m_plusLabel);
    contentView()->addSubview(m_plusLabel);
}

void NovelDetailActionCollectionViewCell::stylePlusLabel(platform::Label *label)
{
    label->setFont(AppFont::hyQiHei(16));
    label->setTextColor(DetailLook::orange());
    label->setTextAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("+1"));
    label->setHidden(true);
    label->setUserInteractionEnabled(false);
}

void NovelDetailActionCollectionViewCell::prepareForReuse()
{
    m_count = -1;
    m_plusLabel->setHidden(true);
    m_splitLineView->setHidden(false);
}

void NovelDetailActionCollectionViewCell::show(qint64 type, const QString &title, const IcomoonIcon &icon)
{
    m_actionType = type;
    m_iconImageView->setImage(icon.imageWithSize(QSizeF(20, 20)));
    m_title = title;
    fitName(frame().width());
}

void NovelDetailActionCollectionViewCell::fitName(qreal width)
{
    // A long count turns smaller, title and all, rather than reach the dividers.
    const qreal room = width - 2 * kNameInset;
    qreal shrink = 0;
    platform::AttributedString text;
    do {
        text = DetailLook::titleWithCount(m_title, m_count, Palette::textLight, 14 - shrink, 10 - shrink, QStringLiteral(" "));
        shrink += 1;
    } while (room > 0 && shrink <= 4 && platform::TextMeasure::boundingSize(text, 10000).width() > room);
    m_nameLabel->setAttributedText(text);
}

void NovelDetailActionCollectionViewCell::keep(qint64 count, bool on)
{
    m_count = count;
    m_on = on;
    show(NovelDetailAction::Favourite, QStringLiteral("收藏"),
         coloured(IcomoonIcon::heartWithSize(kGlyph), on ? DetailLook::redOrange() : Palette::textLight));
}

void NovelDetailActionCollectionViewCell::thumbsUp(qint64 count)
{
    m_count = count;
    show(NovelDetailAction::Like, QStringLiteral("赞"), coloured(IcomoonIcon::thumbsUpOWithSize(kGlyph), Palette::textLight));
}

void NovelDetailActionCollectionViewCell::pay()
{
    show(NovelDetailAction::Bounty, QStringLiteral("打赏"),
         coloured(IcomoonIcon::databaseWithSize(kGlyph), Palette::textLight));
}

void NovelDetailActionCollectionViewCell::ticket(qint64 count)
{
    m_count = count;
    show(NovelDetailAction::Ticket, QStringLiteral("月票"), coloured(IcomoonIcon::tagWithSize(kGlyph), Palette::textLight));
}

void NovelDetailActionCollectionViewCell::star(qint64 count)
{
    m_count = count;
    show(NovelDetailAction::Score, QStringLiteral("评分"), coloured(IcomoonIcon::starWithSize(kGlyph), Palette::textLight));
    m_splitLineView->setHidden(true);
}

void NovelDetailActionCollectionViewCell::countUp()
{
    switch (m_actionType) {
    case NovelDetailAction::Favourite: return keep(m_count + 1, true);
    case NovelDetailAction::Like: return thumbsUp(m_count + 1);
    case NovelDetailAction::Ticket: return ticket(m_count + 1);
    case NovelDetailAction::Score: return star(m_count + 1);
    default: return;
    }
}

void NovelDetailActionCollectionViewCell::doPlusAnimator()
{
    if (m_isAnimator)
        return;
    m_isAnimator = true;
    const QPointF centre = m_nameLabel->frame().center();
    const auto centredAt = [](qreal x, qreal y) {
        QRectF frame(QPointF(), QSizeF(kPlusWidth, kPlusHeight));
        frame.moveCenter(QPointF(x, y));
        return frame;
    };
    m_plusLabel->setAlpha(0);
    m_plusLabel->setHidden(false);
    m_plusLabel->setFrame(centredAt(centre.x(), centre.y()));
    m_plusLabel->raise();
    QPointer<NovelDetailActionCollectionViewCell> self(this);
    platform::Animation(kPlusStepSeconds)
        .frame(m_plusLabel, centredAt(centre.x(), centre.y() / 2))
        .alpha(m_plusLabel, 1)
        .start([self, centre, centredAt] {
            if (!self)
                return;
            platform::Animation(kPlusStepSeconds)
                .frame(self->m_plusLabel, centredAt(centre.x(), 0))
                .alpha(self->m_plusLabel, 0)
                .start([self, centre, centredAt] {
                    if (!self)
                        return;
                    self->m_plusLabel->setHidden(true);
                    self->m_plusLabel->setAlpha(1);
                    self->m_plusLabel->setFrame(centredAt(centre.x(), centre.y()));
                    self->m_isAnimator = false;
                });
        });
}

void NovelDetailActionCollectionViewCell::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    contentView()->setFrame(bounds());
    m_iconImageView->setFrame(QRectF((w - 20) / 2, 10, 20, 20));
    fitName(w);
    m_nameLabel->setFrame(QRectF(kNameInset, 34, w - 2 * kNameInset, 20));
    m_splitLineView->setFrame(QRectF(w - hairline(), (h - 30) / 2, hairline(), 30));
}
