#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"

#include "comments/model/CommentService.h"
#include "comments/phone/CommentTextView.h"
#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kShortCmtAvatar = 36;
constexpr qreal kLeft = 10;
constexpr qreal kShortCmtTextLeft = kLeft + kShortCmtAvatar + 10;
const QColor kShortCmtRole(251, 92, 13);
const QColor kShortCmtGrey = QColor::fromRgbF(0.4f, 0.4f, 0.4f);

} // namespace

NovelDetailShortCmtTableViewCell::NovelDetailShortCmtTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_iconImageView(new platform::ImageView),
      m_nameLabel(DetailLook::label(13, Palette::textDark)),
      m_timeLabel(DetailLook::label(11, Palette::textLight)),
      m_replayCountLabel(DetailLook::label(11, Palette::textLight)),
      m_replayIconLabel(new platform::Label),
      m_contentLabel(new CommentTextView),
      m_replayBtn(new platform::Button),
      m_topLabel(DetailLook::label(12, DetailLook::orange())),
      m_vipLevelLabel(new platform::Label)
{
    setBackgroundColor(Qt::transparent);
    DetailLook::roundAvatar(m_iconImageView, kShortCmtAvatar / 2);
    m_replayCountLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_replayIconLabel->setFont(IcomoonIcon::iconFontWithSize(13));
    m_replayIconLabel->setTextColor(Palette::textLight);
    m_replayBtn->setTitleFont(AppFont::hyQiHei(14));
    m_replayBtn->setTitleColor(DetailLook::orange());
    m_replayBtn->setHidden(true);
    connect(m_replayBtn, &platform::Button::touchUpInside, this, [this] { replayBtnPress(); });
    m_topLabel->setText(localText(QStringLiteral("【置顶】")));
    m_topLabel->setHidden(true);
    m_vipLevelLabel->setFont(AppFont::hyQiHei(9));
    m_vipLevelLabel->setTextColor(Qt::white);
    m_vipLevelLabel->setTextAlignment(Qt::AlignCenter);
    m_vipLevelLabel->layer()->setCornerRadius(3);
    m_vipLevelLabel->layer()->setMasksToBounds(true);
    m_vipLevelLabel->setHidden(true);
    for (platform::View *view :
         std::initializer_list<platform::View *>{m_iconImageView, m_nameLabel, m_vipLevelLabel, m_topLabel, m_timeLabel,
                                                 m_replayIconLabel, m_replayCountLabel, m_replayBtn, m_contentLabel})
        contentView()->addSubview(view);
}

QString NovelDetailShortCmtTableViewCell::shownTime(const QString &timeString)
{
    return QString(timeString).replace(QLatin1Char('T'), QLatin1Char(' '));
}

platform::AttributedString NovelDetailShortCmtTableViewCell::nameWithRole(const QString &displayName,
                                                                          const QString &roleName, const QColor &nameColour)
{
    const QString role = localText(roleName);
    const QString line = QStringLiteral("%1  %2").arg(localText(displayName), role);
    platform::TextAttributes plain;
    plain.font = AppFont::hyQiHei(13);
    plain.foregroundColor = nameColour;
    platform::AttributedString name(line, plain);
    platform::TextAttributes red;
    red.foregroundColor = kShortCmtRole;
    name.addAttributes(int(line.size() - role.size()), int(role.size()), red);
    return name;
}

void NovelDetailShortCmtTableViewCell::configCellData(const QString &avatarUrl, const QString &displayName,
                                                      const QString &roseName, qint64 replayCount, const QString &timeString,
                                                      const QString &content, double contentLineSpancing, qint64 expType,
                                                      qint64 vipLevel)
{
    CoverImageLoader::load(m_iconImageView, avatarUrl, DetailLook::avatarPlaceholder());
    m_nameLabel->setAttributedText(nameWithRole(displayName, roseName, Palette::textDark));
    m_displayName = displayName;
    m_timeLabel->setText(shownTime(timeString));

    m_replayCountLabel->setHidden(true);
    m_replayIconLabel->setText(QString());
    m_replayBtn->setHidden(true);
    if (m_type == ListRow || m_type == Head) {
        m_replayCountLabel->setHidden(false);
        m_replayCountLabel->setText(localText(QString::number(replayCount)));
        m_replayIconLabel->setText(QString(QChar(0xF086)));
    } else if (m_type == Reply) {
        m_replayBtn->setHidden(false);
        m_replayBtn->setTitle(localText(QStringLiteral("回复")));
    }
    m_contentLabel->setAttributedText(
        content.isNull() ? platform::AttributedString()
                         : CommentService::comment(content, kContentFontSize, kShortCmtGrey, expType, contentLineSpancing));
    if (vipLevel != 0) {
        m_vipLevelLabel->setHidden(false);
        m_vipLevelLabel->setText(QStringLiteral("VIP%1").arg(vipLevel));
        m_vipLevelLabel->setBackgroundColor(CommentService::bgColorForVip(vipLevel));
        m_topLabelLeft = 56;
    } else {
        m_vipLevelLabel->setText(QString());
        m_vipLevelLabel->setHidden(true);
        m_topLabelLeft = 10;
    }
    setNeedsLayout();
}

void NovelDetailShortCmtTableViewCell::setTopStyle()
{
    m_topLabel->setHidden(false);
}

void NovelDetailShortCmtTableViewCell::replayBtnPress()
{
    if (m_type == Reply && m_delegate)
        m_delegate->NovelDetailShortCmtTableViewCellDelegateReplayPress(m_commentId, m_displayName);
}

void NovelDetailShortCmtTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_topLabel->setHidden(true);
    m_vipLevelLabel->setText(QString());
}

void NovelDetailShortCmtTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = bounds().width();
    const qreal h = bounds().height();
    m_iconImageView->setFrame(QRectF(kLeft, 10, kShortCmtAvatar, kShortCmtAvatar));
    const qreal nameWidth = std::min<qreal>(
        platform::TextMeasure::boundingSize(m_nameLabel->text(), m_nameLabel->font(), 1e4).width() + 4,
        std::max<qreal>(0, w - kShortCmtTextLeft - 220));
    m_nameLabel->setFrame(QRectF(kShortCmtTextLeft, 10, nameWidth, 18));
    // The badge and the pinned mark follow the name; the mark's offset says whether a
    // badge stands before it.
    const qreal afterName = kShortCmtTextLeft + nameWidth + 6;
    m_vipLevelLabel->setFrame(QRectF(afterName, 12, 40, 14));
    m_topLabel->setFrame(QRectF(afterName + m_topLabelLeft - 10, 10, 60, 18));
    // The count keeps its right edge and grows leftwards with its digits.
    const qreal countWidth = std::max<qreal>(
        40, std::ceil(platform::TextMeasure::boundingSize(m_replayCountLabel->text(), m_replayCountLabel->font(), 1e4).width())
                + 2);
    m_replayCountLabel->setFrame(QRectF(w - 30 - countWidth, 10, countWidth, 18));
    m_replayIconLabel->setFrame(QRectF(w - 28, 10, 22, 18));
    m_replayBtn->setFrame(QRectF(w - 60, 6, 50, 26));
    m_timeLabel->setFrame(QRectF(kShortCmtTextLeft, 30, w - kShortCmtTextLeft - 10, 16));
    const qreal textTop = 50;
    qreal textHeight = std::max<qreal>(0, h - textTop - 10);
    if (m_type == ListRow)
        textHeight = std::min(textHeight, m_contentLabel->heightForWidth(w - kShortCmtTextLeft - 10));
    m_contentLabel->setFrame(QRectF(kShortCmtTextLeft, textTop, std::max<qreal>(0, w - kShortCmtTextLeft - 10), textHeight));
}
