#include "detail/kit/DetailCommentViews.h"

#include "comments/model/CommentService.h"
#include "comments/phone/CommentTextView.h"
#include "detail/kit/DetailLook.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

DetailCommentViews::DetailCommentViews()
    : avatar(new platform::ImageView),
      name(DetailLook::label(13, Palette::textDark)),
      role(DetailLook::label(10, Palette::textLight)),
      vipBadge(DetailLook::label(9, Qt::white)),
      time(DetailLook::label(10, Palette::textLight)),
      text(new CommentTextView),
      line(new platform::View)
{
    DetailLook::roundAvatar(avatar, 15);
    vipBadge->setTextAlignment(Qt::AlignCenter);
    vipBadge->layer()->setCornerRadius(3);
    vipBadge->layer()->setMasksToBounds(true);
    line->setBackgroundColor(DetailLook::lineColor());
}

void DetailCommentViews::reset()
{
    DetailLook::showAvatarPlaceholder(avatar);
    text->setAttributedText(platform::AttributedString());
    for (platform::Label *label : {name, role, time})
        label->setText(QString());
    vipBadge->setHidden(true);
}

qint64 DetailCommentViews::fillWriter(const QVariantMap &comment)
{
    using NSDictionaryExtension::stringForKey;
    DetailLook::loadAvatar(avatar, stringForKey(comment, QStringLiteral("avatar")));
    name->setText(localText(stringForKey(comment, QStringLiteral("displayName"))));
    role->setText(localText(stringForKey(comment, QStringLiteral("roleName"))));
    const qint64 vipLevel = NSDictionaryExtension::intForKey(comment, QStringLiteral("vipLevel"));
    vipBadge->setHidden(vipLevel == 0);
    if (vipLevel != 0) {
        vipBadge->setText(QStringLiteral("VIP%1").arg(vipLevel));
        vipBadge->setBackgroundColor(CommentService::bgColorForVip(vipLevel));
    }
    return vipLevel;
}
