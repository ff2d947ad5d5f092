#pragma once
// A wonderful review card: the reviewer's avatar and name, the review's title, stars,
// text, reply and like counts, beside its novel's cover, name, type, author and (on the
// tablet) tags. Two looks of one card: the phone's (stars as hearts, the date, the novel's
// score after its name) and the tablet's (a rounded white plate, stars, the tags).
//
// Presses go to the delegate with their type: 1 the like button, 2 the reply button
// (open the review), 3 the novel's box (open the novel). After its plus-one animation
// the card shows one like more than it was filled with and takes no second like until it
// is filled again. Filling a card replaces everything a reused card showed: a review or
// novel without a value leaves that place empty, never another review's.

#include "platform/AttributedString.h"
#include "platform/CollectionView.h"

class BookLibCommentDetail;
class BookLibNovelDetail;
class QKStarRatingView;
class WonderfulCmtCollectionViewCell;
class ZRStarRatingView;
namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class WonderfulCmtCollectionViewCellDelegate {
public:
    virtual ~WonderfulCmtCollectionViewCellDelegate() = default;
    virtual void WonderfulCmtCollectionViewCellDelegatePress(WonderfulCmtCollectionViewCell *cell, qint64 type,
                                                             qint64 curRow, qint64 noverId, qint64 commentId,
                                                             qint64 novelTypeId, const QString &authorName) = 0;
};

class WonderfulCmtCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("WonderfulCmtCollectionViewCellIndentifier");
    enum PressType { LikePress = 1, ReviewPress = 2, NovelPress = 3 };
    enum class Look { Phone, Tablet };

    // The look of the device's form.
    explicit WonderfulCmtCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    WonderfulCmtCollectionViewCell(Look look, const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    ~WonderfulCmtCollectionViewCell() override;

    Look look() const { return m_look; }
    WonderfulCmtCollectionViewCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(WonderfulCmtCollectionViewCellDelegate *delegate) { m_delegate = delegate; }
    qint64 curRow() const { return m_curRow; }
    void setCurRow(qint64 row) { m_curRow = row; }
    qint64 noverId() const { return m_noverId; }
    qint64 commentId() const { return m_commentId; }
    // Nothing fills it: every press reports 0.
    qint64 novelTypeId() const { return m_novelTypeId; }
    QString authorName() const { return m_authorName; }
    qint64 usefulCount() const { return m_usefulCount; }

    platform::ImageView *iconImageView() const { return m_iconImageView; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::Button *replayBtn() const { return m_replayBtn; }
    platform::Button *usefulBtn() const { return m_usefulBtn; }
    platform::Label *commentIconLabel() const { return m_commentIconLabel; }
    platform::Label *favourIconLabel() const { return m_favourIconLabel; }
    platform::Label *contentLabel() const { return m_contentLabel; }
    QKStarRatingView *startView() const { return m_startView; }
    platform::View *novelBGView() const { return m_novelBGView; }
    platform::ImageView *novelCoverImageView() const { return m_novelCoverImageView; }
    platform::Label *novelNameLabel() const { return m_novelNameLabel; }
    platform::Label *novelCategoryLabel() const { return m_novelCategoryLabel; }
    platform::Label *novelAuthorNameLabel() const { return m_novelAuthorNameLabel; }
    platform::Label *tagsLabel() const { return m_tagsLabel; }
    platform::Label *addOneLabel() const { return m_addOneLabel; }

    void configWithComment(const BookLibCommentDetail &comment, const BookLibNovelDetail &novel);
    // The press of one of the card's pressable views; its tag is the press type.
    void myBtnPress(platform::View *sender);
    // The novel's name, then its score in orange when above 0.
    static platform::AttributedString attributedStringWithTitle(const QString &title, double point);
    static platform::TextAttributes attributeFontSize(qreal size, const QColor &textColor);
    // The first and each further tag joined with " / ".
    static QString tagsText(const QVariantList &tags);

    void ReSetAddOneLabelFrame();
    void displayRowLabel();

protected:
    void layoutSubviews() override;

private:
    void setUp();
    void layoutPhone(qreal w, qreal h);
    void layoutTablet(qreal w, qreal h);
    // What both looks lay out alike from the text down: the text, the novel's box and
    // the reply and like buttons, `margin` in from the sides.
    struct LowerPart {
        qreal margin;
        qreal textTop;
        qreal buttonsRow;
        qreal box;
        qreal boxGap;
        qreal coverWidth;
        qreal buttonsGap;
    };
    void layoutLowerPart(qreal w, qreal h, const LowerPart &part);
    void layoutNovelBox(const QRectF &box, qreal coverWidth);
    void placeContent(const QRectF &area);
    qint64 shownLikes() const;

    Look m_look;
    WonderfulCmtCollectionViewCellDelegate *m_delegate = nullptr;
    qint64 m_usefulCount = 0;
    qint64 m_curRow = 0;
    qint64 m_noverId = 0;
    qint64 m_commentId = 0;
    qint64 m_novelTypeId = 0;
    QString m_authorName;

    platform::View *m_bgImageView = nullptr;
    platform::ImageView *m_iconImageView = nullptr;
    platform::Label *m_nameLabel = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Label *m_timeLabel = nullptr;
    platform::Button *m_replayBtn = nullptr;
    platform::Button *m_usefulBtn = nullptr;
    platform::Label *m_contentLabel = nullptr;
    ZRStarRatingView *m_pointView = nullptr;
    QKStarRatingView *m_startView = nullptr;
    platform::View *m_novelBGView = nullptr;
    platform::ImageView *m_novelCoverImageView = nullptr;
    platform::Label *m_novelNameLabel = nullptr;
    platform::Label *m_novelCategoryLabel = nullptr;
    platform::Label *m_novelAuthorNameLabel = nullptr;
    platform::Label *m_commentIconLabel = nullptr;
    platform::Label *m_favourIconLabel = nullptr;
    platform::Label *m_addOneLabel = nullptr;
    platform::Label *m_tagsLabel = nullptr;
};
