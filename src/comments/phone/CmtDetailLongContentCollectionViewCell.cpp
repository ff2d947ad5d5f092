#include "comments/phone/CmtDetailLongContentCollectionViewCell.h"

#include "comments/model/CmtDetailViewModel.h"
#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentCellText.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/CommentTextView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {
constexpr qreal kNovelHeight = 70;
constexpr qreal kDetailButtonsRow = 36;

// Everything but the text, from the top of the cell to its bottom.
constexpr qreal kReviewFixedHeight = CommentAuthorViews::kBottom + ReviewRowCell::kTitleRow + ReviewRowCell::kStarsRow + 8
                                     + 10 + kNovelHeight + 10 + kDetailButtonsRow;

QString tagsText(const QVariantMap &novel)
{
    const QVariantMap expand = novel.value(QStringLiteral("expand")).toMap();
    QStringList tags;
    for (const QVariant &tag : expand.value(QStringLiteral("tags")).toList())
        if (!tag.toString().isEmpty())
            tags << tag.toString();
    return tags.join(QStringLiteral(" / "));
}
} // namespace

CmtDetailLongContentCollectionViewCell::CmtDetailLongContentCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : ReviewRowCell(reuseIdentifier, kReviewFixedHeight, parent),
      m_novelContainerView(new platform::View),
      m_novelCoverImageView(new platform::ImageView),
      m_novelNameLabel(CommentLook::label(13, Palette::textDark)),
      m_novelTagsLabel(CommentLook::label(11, Palette::textLight)),
      m_commentIconLabel(new platform::Label),
      m_favourIconLabel(new platform::Label),
      m_replayBtn(new platform::Button),
      m_usefulBtn(new platform::Button),
      m_line(new platform::View)
{
    m_novelContainerView->setBackgroundColor(Palette::grey(245));
    m_novelContainerView->setTag(NovelTag);
    m_novelContainerView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [this](platform::TapGestureRecognizer *) { myBtnPress(NovelTag); }, m_novelContainerView));
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_novelCoverImageView, m_novelNameLabel, m_novelTagsLabel})
        m_novelContainerView->addSubview(part);
    for (platform::Label *icon : {m_commentIconLabel, m_favourIconLabel}) {
        icon->setFont(IcomoonIcon::iconFontWithSize(13));
        icon->setTextColor(Palette::textLight);
        icon->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_favourIconLabel->setText(QString(QChar(0xF087)));
    m_commentIconLabel->setText(QString(QChar(0xF086)));
    m_usefulBtn->setTag(LikeTag);
    m_replayBtn->setTag(ReplyTag);
    for (platform::Button *button : {m_replayBtn, m_usefulBtn}) {
        // The count stands beside its icon, a little way in from the button's left edge:
        // its title has no blanks of its own until a like.
        button->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
        button->setTitleEdgeInsets(QMarginsF(4, 0, 0, 0));
        button->setTitleFont(AppFont::hyQiHei(12));
        button->setTitleColor(Palette::textLight);
        connect(button, &platform::Button::touchUpInside, this,
                [this](platform::Button *sender) { myBtnPress(sender->tag()); });
    }
    m_line->setBackgroundColor(Palette::grey(230));
    for (platform::View *view :
         std::initializer_list<platform::View *>{titleLabel(), startView(), m_novelContainerView, m_line, m_commentIconLabel,
                                                 m_replayBtn, m_favourIconLabel, m_usefulBtn, addOneLabel()})
        contentView()->addSubview(view);
    reset();
}

void CmtDetailLongContentCollectionViewCell::reset()
{
    ReviewRowCell::reset();
    CommentLook::showCoverPlaceholder(m_novelCoverImageView);
    m_novelNameLabel->setText(QString());
    m_novelTagsLabel->setText(QString());
    m_replayBtn->setTitle(QString());
    m_usefulBtn->setTitle(QString());
    setCommentId(0);
}

void CmtDetailLongContentCollectionViewCell::fillNovel(const QVariantMap &novel, const QVariantMap &comment)
{
    if (comment.isEmpty())
        return;
    setCommentId(intForKey(comment, QStringLiteral("commentId")));
    authorViews().fill(comment);
    authorViews().setTime(CommentLook::detailTime(stringForKey(comment, QStringLiteral("createTime"))));
    fillTitleAndStars(comment);
    m_replayBtn->setTitle(QString::number(intForKey(comment, QStringLiteral("replyNum"))));
    setLikeCount(intForKey(comment, QStringLiteral("favCount")));
    m_usefulBtn->setTitle(QString::number(likeCount()));
    if (!novel.isEmpty()) {
        CommentLook::loadCover(m_novelCoverImageView, stringForKey(novel, QStringLiteral("novelCover")));
        m_novelNameLabel->setText(localText(stringForKey(novel, QStringLiteral("novelName"))));
        m_novelTagsLabel->setText(localText(tagsText(novel)));
    }
    updateText(stringForKey(comment, QStringLiteral("content")));
    setNeedsLayout();
}

void CmtDetailLongContentCollectionViewCell::updateText(const QString &text)
{
    contentLabel()->setAttributedText(CommentCellText::detailText(text, 0));
}

void CmtDetailLongContentCollectionViewCell::myBtnPress(int tag)
{
    if (!m_model)
        return;
    switch (tag) {
    case LikeTag: m_model->addFav(); break;
    case ReplyTag: m_model->openReply(); break;
    case NovelTag: m_model->openNovel(); break;
    default: break;
    }
}

QRectF CmtDetailLongContentCollectionViewCell::likeFrame() const
{
    return m_usefulBtn->frame();
}

void CmtDetailLongContentCollectionViewCell::showLikes(qint64 count)
{
    m_usefulBtn->setTitle(QStringLiteral("  %1").arg(count));
}

void CmtDetailLongContentCollectionViewCell::layoutRow(qreal w, qreal h)
{
    qreal y = layoutHead(w) + 8;
    const qreal textHeight = this->textHeight(h);
    contentLabel()->setFrame(QRectF(10, y, CommentCellText::textWidth(w), textHeight));
    y += textHeight + 10;
    m_novelContainerView->setFrame(QRectF(10, y, w - 20, kNovelHeight));
    m_novelCoverImageView->setFrame(QRectF(8, 8, 40, kNovelHeight - 16));
    m_novelNameLabel->setFrame(QRectF(58, 14, w - 20 - 68, 20));
    m_novelTagsLabel->setFrame(QRectF(58, 38, w - 20 - 68, 16));
    y += kNovelHeight + 10;
    const qreal hair = hairline();
    m_line->setFrame(QRectF(0, y, w, hair));
    const qreal buttonWidth = 60;
    m_usefulBtn->setFrame(QRectF(w - 10 - buttonWidth, y, buttonWidth, kDetailButtonsRow));
    m_favourIconLabel->setFrame(QRectF(w - 10 - buttonWidth - 20, y, 18, kDetailButtonsRow));
    m_replayBtn->setFrame(QRectF(w - 10 - 2 * buttonWidth - 30, y, buttonWidth, kDetailButtonsRow));
    m_commentIconLabel->setFrame(QRectF(w - 10 - 2 * buttonWidth - 50, y, 18, kDetailButtonsRow));
}
