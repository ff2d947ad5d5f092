#include "comments/phone/CmtDetailLongContentCollectionViewCell.h"

#include "comments/model/CmtDetailViewModel.h"
#include "comments/phone/AddOneAnimation.h"
#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentCellText.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/CommentTextView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QPointer>

using NSDictionaryExtension::floatForKey;
using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {
constexpr qreal kTitleRow = 22;
constexpr qreal kStarsRow = 18;
constexpr qreal kNovelHeight = 70;
constexpr qreal kButtonsRow = 36;
constexpr qreal kStarsWidth = 110;

// Everything but the text, from the top of the cell to its bottom.
constexpr qreal kFixedHeight =
    CommentAuthorViews::kBottom + kTitleRow + kStarsRow + 8 + 10 + kNovelHeight + 10 + kButtonsRow;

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

CmtDetailLongContentCollectionViewCell::CmtDetailLongContentCollectionViewCell(const QString &reuseIdentifier,
                                                                               QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_author(std::make_unique<CommentAuthorViews>(contentView())),
      m_titleLabel(CommentLook::label(15, CommentLook::grey(34))),
      m_startView(new QKStarRatingView(QRectF(0, 0, kStarsWidth, 14))),
      m_contentLabel(new CommentTextView),
      m_novelContainerView(new platform::View),
      m_novelCoverImageView(new platform::ImageView),
      m_novelNameLabel(CommentLook::label(13, CommentLook::grey(51))),
      m_novelTagsLabel(CommentLook::label(11, CommentLook::grey(153))),
      m_commentIconLabel(new platform::Label),
      m_favourIconLabel(new platform::Label),
      m_replayBtn(new platform::Button),
      m_usefulBtn(new platform::Button),
      m_addOneLabel(CommentLook::label(14, CommentLook::accent())),
      m_line(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_titleLabel->setFont(AppFont::hyQiHei(15));
    m_startView->setIsEnableChange(false);
    m_novelContainerView->setBackgroundColor(CommentLook::grey(245));
    m_novelContainerView->setTag(NovelTag);
    m_novelContainerView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [this](platform::TapGestureRecognizer *) { myBtnPress(NovelTag); }, m_novelContainerView));
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_novelCoverImageView, m_novelNameLabel, m_novelTagsLabel})
        m_novelContainerView->addSubview(part);
    for (platform::Label *icon : {m_commentIconLabel, m_favourIconLabel}) {
        icon->setFont(IcomoonIcon::iconFontWithSize(13));
        icon->setTextColor(CommentLook::grey(153));
        icon->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_favourIconLabel->setText(QString(QChar(0xF087)));
    m_commentIconLabel->setText(QString(QChar(0xF086)));
    m_usefulBtn->setTag(LikeTag);
    m_replayBtn->setTag(ReplyTag);
    for (platform::Button *button : {m_replayBtn, m_usefulBtn}) {
        button->setTitleFont(AppFont::hyQiHei(12));
        button->setTitleColor(CommentLook::grey(153));
        connect(button, &platform::Button::touchUpInside, this,
                [this](platform::Button *sender) { myBtnPress(sender->tag()); });
    }
    m_addOneLabel->setText(QStringLiteral("+1"));
    m_addOneLabel->setTextAlignment(Qt::AlignCenter);
    m_addOneLabel->setHidden(true);
    m_line->setBackgroundColor(CommentLook::grey(230));
    for (platform::View *view : std::initializer_list<platform::View *>{
             m_titleLabel, m_startView, m_contentLabel, m_novelContainerView, m_line, m_commentIconLabel, m_replayBtn,
             m_favourIconLabel, m_usefulBtn, m_addOneLabel})
        contentView()->addSubview(view);
    reset();
}

CmtDetailLongContentCollectionViewCell::~CmtDetailLongContentCollectionViewCell() = default;

void CmtDetailLongContentCollectionViewCell::reset()
{
    m_author->reset();
    m_titleLabel->setText(QString());
    m_contentLabel->setAttributedText(platform::AttributedString());
    CommentLook::showCoverPlaceholder(m_novelCoverImageView);
    m_novelNameLabel->setText(QString());
    m_novelTagsLabel->setText(QString());
    m_replayBtn->setTitle(QString());
    m_usefulBtn->setTitle(QString());
    m_startView->changeStarForegroundViewWithScore(0);
    m_commentId = 0;
}

void CmtDetailLongContentCollectionViewCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    reset();
}

void CmtDetailLongContentCollectionViewCell::fillNovel(const QVariantMap &novel, const QVariantMap &comment)
{
    if (comment.isEmpty())
        return;
    m_commentId = intForKey(comment, QStringLiteral("commentId"));
    m_author->fill(comment);
    m_author->setTime(CommentLook::detailTime(stringForKey(comment, QStringLiteral("createTime"))));
    m_titleLabel->setText(CommentLook::localString(stringForKey(comment, QStringLiteral("title"))));
    m_replayBtn->setTitle(QString::number(intForKey(comment, QStringLiteral("replyNum"))));
    m_usefulCount = intForKey(comment, QStringLiteral("favCount"));
    m_usefulBtn->setTitle(QString::number(m_usefulCount));
    m_startView->changeStarForegroundViewWithScore(floatForKey(comment, QStringLiteral("point")));
    if (!novel.isEmpty()) {
        CommentLook::loadCover(m_novelCoverImageView, stringForKey(novel, QStringLiteral("novelCover")));
        m_novelNameLabel->setText(CommentLook::localString(stringForKey(novel, QStringLiteral("novelName"))));
        m_novelTagsLabel->setText(CommentLook::localString(tagsText(novel)));
    }
    updateText(stringForKey(comment, QStringLiteral("content")));
    setNeedsLayout();
}

void CmtDetailLongContentCollectionViewCell::updateText(const QString &text)
{
    m_contentLabel->setAttributedText(CommentCellText::detailText(text, 0));
}

void CmtDetailLongContentCollectionViewCell::myBtnPress(int tag)
{
    if (!m_model)
        return;
    switch (tag) {
    case LikeTag:
        m_model->addFav();
        break;
    case ReplyTag:
        m_model->openReply();
        break;
    case NovelTag:
        m_model->openNovel();
        break;
    default:
        break;
    }
}

void CmtDetailLongContentCollectionViewCell::reSetAddOneLabelFrame()
{
    AddOneAnimation::place(m_addOneLabel, m_usefulBtn->frame(), frame().height());
}

void CmtDetailLongContentCollectionViewCell::displayPlusLabel()
{
    reSetAddOneLabelFrame();
    m_usefulBtn->setTitle(QStringLiteral("  %1").arg(m_usefulCount + 1));
    QPointer<CmtDetailLongContentCollectionViewCell> self(this);
    AddOneAnimation::play(m_addOneLabel, [self] {
        if (self)
            self->reSetAddOneLabelFrame();
    });
}

qreal CmtDetailLongContentCollectionViewCell::fittingHeight(qreal width) const
{
    return std::ceil(kFixedHeight + m_contentLabel->heightForWidth(CommentCellText::textWidth(width)));
}

void CmtDetailLongContentCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_author->layout(w);
    qreal y = CommentAuthorViews::kBottom;
    m_titleLabel->setFrame(QRectF(10, y, w - 20, kTitleRow));
    y += kTitleRow;
    m_startView->setFrame(QRectF(10, y + 2, kStarsWidth, 14));
    y += kStarsRow + 8;
    const qreal textHeight = std::max<qreal>(h - kFixedHeight, 0);
    m_contentLabel->setFrame(QRectF(10, y, CommentCellText::textWidth(w), textHeight));
    y += textHeight + 10;
    m_novelContainerView->setFrame(QRectF(10, y, w - 20, kNovelHeight));
    m_novelCoverImageView->setFrame(QRectF(8, 8, 40, kNovelHeight - 16));
    m_novelNameLabel->setFrame(QRectF(58, 14, w - 20 - 68, 20));
    m_novelTagsLabel->setFrame(QRectF(58, 38, w - 20 - 68, 16));
    y += kNovelHeight + 10;
    const qreal hair = CommentLook::hairline();
    m_line->setFrame(QRectF(0, y, w, hair));
    const qreal buttonWidth = 60;
    m_usefulBtn->setFrame(QRectF(w - 10 - buttonWidth, y, buttonWidth, kButtonsRow));
    m_favourIconLabel->setFrame(QRectF(w - 10 - buttonWidth - 20, y, 18, kButtonsRow));
    m_replayBtn->setFrame(QRectF(w - 10 - 2 * buttonWidth - 30, y, buttonWidth, kButtonsRow));
    m_commentIconLabel->setFrame(QRectF(w - 10 - 2 * buttonWidth - 50, y, 18, kButtonsRow));
    if (m_addOneLabel->isHidden())
        reSetAddOneLabelFrame();
}
