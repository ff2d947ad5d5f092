#include "comments/phone/ReviewRowCell.h"

#include "comments/phone/AddOneAnimation.h"
#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentLook.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QPointer>

ReviewRowCell::ReviewRowCell(const QString &reuseIdentifier, qreal fixedHeight, QWidget *parent)
    : CommentRowCell(reuseIdentifier, fixedHeight, parent),
      m_titleLabel(CommentLook::label(15, Palette::grey(34))),
      m_startView(new QKStarRatingView(QRectF(0, 0, kStarsWidth, 14))),
      m_addOneLabel(CommentLook::label(14, CommentLook::accent()))
{
    m_startView->setIsEnableChange(false);
    m_addOneLabel->setText(QStringLiteral("+1"));
    m_addOneLabel->setTextAlignment(Qt::AlignCenter);
    m_addOneLabel->setHidden(true);
}

void ReviewRowCell::reset()
{
    CommentRowCell::reset();
    m_titleLabel->setText(QString());
    m_startView->changeStarForegroundViewWithScore(0);
}

void ReviewRowCell::fillTitleAndStars(const QVariantMap &review)
{
    m_titleLabel->setText(localText(NSDictionaryExtension::stringForKey(review, QStringLiteral("title"))));
    m_startView->changeStarForegroundViewWithScore(NSDictionaryExtension::floatForKey(review, QStringLiteral("point")));
}

qreal ReviewRowCell::layoutHead(qreal width)
{
    authorViews().layout(width);
    qreal y = CommentAuthorViews::kBottom;
    m_titleLabel->setFrame(QRectF(10, y, width - 20, kTitleRow));
    y += kTitleRow;
    m_startView->setFrame(QRectF(10, y + 2, kStarsWidth, 14));
    return y + kStarsRow;
}

void ReviewRowCell::reSetAddOneLabelFrame()
{
    AddOneAnimation::place(m_addOneLabel, likeFrame(), frame().height());
}

void ReviewRowCell::displayPlusLabel()
{
    reSetAddOneLabelFrame();
    showLikes(m_likeCount + 1);
    QPointer<ReviewRowCell> self(this);
    AddOneAnimation::play(m_addOneLabel, [self] {
        if (self)
            self->reSetAddOneLabelFrame();
    });
}

void ReviewRowCell::layoutSubviews()
{
    CommentRowCell::layoutSubviews();
    if (m_addOneLabel->isHidden())
        reSetAddOneLabelFrame();
}
