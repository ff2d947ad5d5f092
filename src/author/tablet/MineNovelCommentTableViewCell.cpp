#include "author/tablet/MineNovelCommentTableViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kTop = 12;
constexpr qreal kHeadHeight = 26;
constexpr qreal kGap = 8;
constexpr qreal kBottom = 12;
constexpr qreal kButtonWidth = 64;
constexpr qreal kButtonGap = 10;

QFont contentFont()
{
    return AppFont::hyQiHei(14);
}

} // namespace

MineNovelCommentTableViewCell::MineNovelCommentTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent)
{
    m_nickName = new platform::Label;
    m_nickName->setFont(AppFont::hyQiHei(15));
    m_nickName->setTextColor(Palette::textDark);
    m_timeLabel = new platform::Label;
    m_timeLabel->setFont(AppFont::hyQiHei(12));
    m_timeLabel->setTextColor(Palette::textLight);
    m_contentLabel = new platform::Label;
    m_contentLabel->setFont(contentFont());
    m_contentLabel->setTextColor(QColor(85, 85, 85));
    m_contentLabel->setNumberOfLines(0);
    for (platform::Label *label : {m_nickName, m_timeLabel, m_contentLabel})
        contentView()->addSubview(label);
    m_replayBtn = makeButton(ReplayTag);
    m_deleteBtn = makeButton(DeleteTag);
    m_stickBtn = makeButton(StickTag);
    for (platform::Button::State state : {platform::Button::State::Normal, platform::Button::State::Highlighted}) {
        m_replayBtn->setTitle(localText(QStringLiteral("  回复  ")), state);
        m_deleteBtn->setTitle(localText(QStringLiteral("  删除  ")), state);
    }
    textLabel()->setHidden(true);
}

platform::Button *MineNovelCommentTableViewCell::makeButton(qint64 tag)
{
    auto *button = new platform::Button;
    button->setTag(int(tag));
    button->setTitleFont(AppFont::hyQiHei(13));
    button->setBackgroundColor(Qt::white);
    for (platform::Button::State state : {platform::Button::State::Normal, platform::Button::State::Highlighted})
        button->setTitleColor(Palette::mineRowText, state);
    button->layer()->setCornerRadius(kHeadHeight / 2);
    button->layer()->setBorderColor(QColor(204, 204, 204));
    button->layer()->setBorderWidth(hairline());
    connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { buttonPress(sender); });
    contentView()->addSubview(button);
    return button;
}

void MineNovelCommentTableViewCell::configCellData(const QString &nickName, const QString &timeString,
                                                   const QString &content, const QString &stickString)
{
    m_nickName->setText(localText(nickName));
    m_timeLabel->setText(localText(timeString));
    m_contentLabel->setText(localText(content));
    for (platform::Button::State state : {platform::Button::State::Normal, platform::Button::State::Highlighted})
        m_stickBtn->setTitle(localText(stickString), state);
    setNeedsLayout();
}

void MineNovelCommentTableViewCell::buttonPress(platform::Button *sender)
{
    if (m_delegate && sender)
        m_delegate->mineNovelCommentTableViewCellBtnPress(sender->tag(), m_commendId, m_row, m_type, m_nickName->text());
}

qreal MineNovelCommentTableViewCell::heightFor(const QString &content, qreal tableWidth)
{
    const qreal width = std::max<qreal>(1, tableWidth - kTextInsets);
    const qreal text = content.isEmpty() ? 0 : platform::TextMeasure::boundingSize(content, contentFont(), width).height();
    return std::ceil(kTop + kHeadHeight + kGap + text + kBottom) + 1;
}

void MineNovelCommentTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_delegate = nullptr;
    m_commendId = 0;
    m_row = 0;
    m_type = 0;
    m_nickName->setText(QString());
    m_timeLabel->setText(QString());
    m_contentLabel->setText(QString());
}

void MineNovelCommentTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const QSizeF size = contentView()->bounds().size();
    qreal right = size.width() - kSideInset;
    for (platform::Button *button : {m_stickBtn, m_deleteBtn, m_replayBtn}) {
        button->setFrame(QRectF(right - kButtonWidth, kTop, kButtonWidth, kHeadHeight));
        right -= kButtonWidth + kButtonGap;
    }
    const qreal nameWidth = std::min<qreal>(
        platform::TextMeasure::boundingSize(m_nickName->text(), m_nickName->font(), 10000).width() + 2, right / 2);
    m_nickName->setFrame(QRectF(kSideInset, kTop, std::max<qreal>(0, nameWidth), kHeadHeight));
    const qreal timeLeft = kSideInset + nameWidth + 12;
    m_timeLabel->setFrame(QRectF(timeLeft, kTop, std::max<qreal>(0, right - timeLeft), kHeadHeight));
    const qreal textWidth = std::max<qreal>(1, size.width() - kTextInsets);
    m_contentLabel->setFrame(QRectF(kSideInset, kTop + kHeadHeight + kGap, textWidth,
                                    std::max<qreal>(0, size.height() - kTop - kHeadHeight - kGap - kBottom)));
}
