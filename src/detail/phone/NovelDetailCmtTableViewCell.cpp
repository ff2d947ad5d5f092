#include "detail/phone/NovelDetailCmtTableViewCell.h"

#include "comments/model/BookLibCommentDetail.h"
#include "comments/model/CommentService.h"
#include "comments/phone/CommentTextView.h"
#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {
constexpr qreal kNovelDetailCmtSide = 10;
constexpr qreal kTextTop = 58;
constexpr qreal kFootRow = 18;
} // namespace

NovelDetailCmtTableViewCell::NovelDetailCmtTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_avatarImageView(new platform::ImageView),
      m_titleLabel(DetailLook::label(14, Palette::textDark)),
      m_authorNameLabel(DetailLook::label(11, Palette::textLight)),
      m_mainStarView(new QKStarRatingView(QRectF(0, 0, 100, 12))),
      m_cmtLabel(new CommentTextView),
      m_timeLabel(DetailLook::label(10, Palette::textLight)),
      m_cmtCntLabel(new platform::Label),
      m_markCntLabel(new platform::Label),
      m_lineImageView(new platform::View)
{
    setBackgroundColor(Qt::white);
    DetailLook::roundAvatar(m_avatarImageView, 15);
    for (platform::Label *count : {m_cmtCntLabel, m_markCntLabel}) {
        count->setTextAlignment(Qt::AlignCenter);
        count->layer()->setBorderWidth(hairline());
        count->layer()->setBorderColor(DetailLook::lineColor());
    }
    m_lineImageView->setBackgroundColor(DetailLook::lineColor());
    for (platform::View *view :
         std::initializer_list<platform::View *>{m_avatarImageView, m_titleLabel, m_authorNameLabel, m_mainStarView,
                                                 m_cmtLabel, m_timeLabel, m_cmtCntLabel, m_markCntLabel, m_lineImageView})
        contentView()->addSubview(view);
    resetView();
}

void NovelDetailCmtTableViewCell::resetView()
{
    DetailLook::showAvatarPlaceholder(m_avatarImageView);
    m_mainStarView->setUserInteractionEnabled(false);
    m_mainStarView->setIsEnableChange(false);
    m_cmtLabel->setAttributedText(platform::AttributedString());
    for (platform::Label *label : {m_titleLabel, m_authorNameLabel, m_timeLabel, m_cmtCntLabel, m_markCntLabel})
        label->setText(QString());
    m_commentId = 0;
}

void NovelDetailCmtTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    resetView();
}

QString NovelDetailCmtTableViewCell::shortened(const QString &text)
{
    if (text.isNull())
        return QLatin1String("");
    if (text.size() <= kShownCharacters)
        return text;
    return text.left(kShownCharacters) + QStringLiteral("...(阅读全文)");
}

void NovelDetailCmtTableViewCell::fillData(const QVariantMap &comment)
{
    m_commentId = intForKey(comment, QStringLiteral("commentId"));
    DetailLook::loadAvatar(m_avatarImageView, stringForKey(comment, QStringLiteral("avatar")));
    m_titleLabel->setText(localText(stringForKey(comment, QStringLiteral("title"))));
    m_authorNameLabel->setText(localText(stringForKey(comment, QStringLiteral("displayName"))));
    m_mainStarView->changeStarForegroundViewWithScore(NSDictionaryExtension::floatForKey(comment, QStringLiteral("point")));
    const QDateTime time = BookLibCommentDetail::createDate(stringForKey(comment, QStringLiteral("createTime")));
    if (time.isValid())
        m_timeLabel->setText(DetailLook::timeText(time, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_cmtCntLabel->setAttributedText(DetailLook::titleWithCount(
        QStringLiteral("评"), intForKey(comment, QStringLiteral("replyNum")), Palette::textLight, 9, 9, QString()));
    m_markCntLabel->setAttributedText(DetailLook::titleWithCount(
        QStringLiteral("赞"), intForKey(comment, QStringLiteral("favCount")), Palette::textLight, 9, 9, QString()));
    updateText(stringForKey(comment, QStringLiteral("content")));
    setNeedsLayout();
}

void NovelDetailCmtTableViewCell::updateText(const QString &text)
{
    m_cmtLabel->setAttributedText(CommentService::comment(shortened(text), 13, Palette::textGrey, 0, 5));
}

qreal NovelDetailCmtTableViewCell::textHeight(qreal width) const
{
    return std::ceil(m_cmtLabel->heightForWidth(width - 2 * kNovelDetailCmtSide));
}

qreal NovelDetailCmtTableViewCell::fittingHeight(qreal width) const
{
    // The bottom line's foot and 5 more.
    return kTextTop + textHeight(width) + 8 + kFootRow + 8 + hairline() + 5;
}

qreal NovelDetailCmtTableViewCell::getHeight() const
{
    return fittingHeight(frame().width());
}

void NovelDetailCmtTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_avatarImageView->setFrame(QRectF(kNovelDetailCmtSide, 12, 30, 30));
    m_titleLabel->setFrame(QRectF(48, 10, w - 48 - kNovelDetailCmtSide, 20));
    m_authorNameLabel->setFrame(QRectF(48, 32, 120, 14));
    m_mainStarView->setFrame(QRectF(w - kNovelDetailCmtSide - 100, 33, 100, 12));
    const qreal text = textHeight(w);
    m_cmtLabel->setFrame(QRectF(kNovelDetailCmtSide, kTextTop, w - 2 * kNovelDetailCmtSide, text));
    const qreal foot = kTextTop + text + 8;
    m_timeLabel->setFrame(QRectF(kNovelDetailCmtSide, foot, 150, kFootRow));
    m_markCntLabel->setFrame(QRectF(w - kNovelDetailCmtSide - 44, foot, 44, kFootRow));
    m_cmtCntLabel->setFrame(QRectF(w - kNovelDetailCmtSide - 96, foot, 44, kFootRow));
    m_lineImageView->setFrame(QRectF(0, foot + kFootRow + 8, w, hairline()));
}
