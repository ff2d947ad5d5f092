#include "comments/phone/CommentAuthorViews.h"

#include "comments/model/CommentService.h"
#include "comments/phone/CommentLook.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {
constexpr qreal kNameRow = 18;
constexpr qreal kBadgeWidth = 36;
} // namespace

CommentAuthorViews::CommentAuthorViews(platform::View *parent)
    : m_avatar(new platform::ImageView),
      m_name(CommentLook::label(13, Palette::textDark)),
      m_vip(CommentLook::label(9, Qt::white)),
      m_role(CommentLook::label(10, Palette::textLight)),
      m_time(CommentLook::label(10, Palette::textLight))
{
    m_avatar->layer()->setCornerRadius(kAvatar / 2);
    m_avatar->layer()->setMasksToBounds(true);
    m_vip->setTextAlignment(Qt::AlignCenter);
    m_vip->layer()->setCornerRadius(3);
    m_vip->layer()->setMasksToBounds(true);
    for (platform::View *view : std::initializer_list<platform::View *>{m_avatar, m_name, m_vip, m_role, m_time})
        parent->addSubview(view);
    reset();
}

void CommentAuthorViews::reset()
{
    CommentLook::showAvatarPlaceholder(m_avatar);
    for (platform::Label *label : {m_name, m_role, m_time})
        label->setText(QString());
    m_vip->setHidden(true);
}

void CommentAuthorViews::fill(const QVariantMap &comment)
{
    CommentLook::loadAvatar(m_avatar, stringForKey(comment, QStringLiteral("avatar")));
    m_name->setText(localText(stringForKey(comment, QStringLiteral("displayName"))));
    m_role->setText(localText(stringForKey(comment, QStringLiteral("roleName"))));
    const qint64 vipLevel = intForKey(comment, QStringLiteral("vipLevel"));
    m_vip->setHidden(vipLevel == 0);
    if (vipLevel != 0) {
        m_vip->setText(QStringLiteral("VIP%1").arg(vipLevel));
        m_vip->setBackgroundColor(CommentService::bgColorForVip(vipLevel));
    }
}

void CommentAuthorViews::setTime(const QString &text)
{
    m_time->setText(text);
}

void CommentAuthorViews::layout(qreal width, qreal rightReserve)
{
    m_avatar->setFrame(QRectF(10, kTop, kAvatar, kAvatar));
    const qreal room = std::max<qreal>(width - kTextLeft - rightReserve, 0);
    const qreal nameWidth = std::min<qreal>(
        platform::TextMeasure::boundingSize(m_name->text(), m_name->font(), 400).width() + 2, room / 2);
    m_name->setFrame(QRectF(kTextLeft, kTop, nameWidth, kNameRow));
    qreal x = kTextLeft + nameWidth + 6;
    m_vip->setFrame(QRectF(x, kTop + 2, kBadgeWidth, 14));
    if (!m_vip->isHidden())
        x += kBadgeWidth + 6;
    m_role->setFrame(QRectF(x, kTop, std::max<qreal>(width - rightReserve - x, 0), kNameRow));
    m_time->setFrame(QRectF(kTextLeft, kTop + kNameRow + 2, std::max<qreal>(room, 0), 14));
}
