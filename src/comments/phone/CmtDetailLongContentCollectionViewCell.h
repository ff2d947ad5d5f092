#pragma once
// A review at the head of its comment page: the writer's row, the title, the stars, the
// text (never with a gift badge), its novel (cover, name, tags joined with " / ") and
// the reply and like buttons with their counts. Taps go to the page's model by tag: 1
// the like, 2 the reply, 3 the novel; without a model they do nothing. A successful like
// plays the add-one animation and shows the count the cell was filled with plus one,
// however often it succeeds.

#include "platform/CollectionView.h"

#include <QVariantMap>

#include <memory>

class CmtDetailViewModel;
class CommentAuthorViews;
class CommentTextView;
class QKStarRatingView;
namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class CmtDetailLongContentCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("CmtDetailLongContentCollectionViewCell");
    enum Tag { LikeTag = 1, ReplyTag = 2, NovelTag = 3 };

    explicit CmtDetailLongContentCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    ~CmtDetailLongContentCollectionViewCell() override;
    static CmtDetailLongContentCollectionViewCell *instance() { return new CmtDetailLongContentCollectionViewCell; }

    const CommentAuthorViews &author() const { return *m_author; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    QKStarRatingView *startView() const { return m_startView; }
    CommentTextView *contentLabel() const { return m_contentLabel; }
    platform::View *novelContainerView() const { return m_novelContainerView; }
    platform::ImageView *novelCoverImageView() const { return m_novelCoverImageView; }
    platform::Label *novelNameLabel() const { return m_novelNameLabel; }
    platform::Label *novelTagsLabel() const { return m_novelTagsLabel; }
    platform::Button *replayBtn() const { return m_replayBtn; }
    platform::Button *usefulBtn() const { return m_usefulBtn; }
    platform::Label *addOneLabel() const { return m_addOneLabel; }
    qint64 commentId() const { return m_commentId; }
    qint64 usefulCount() const { return m_usefulCount; }

    const std::shared_ptr<CmtDetailViewModel> &cmtDetailViewModel() const { return m_model; }
    void setCmtDetailViewModel(std::shared_ptr<CmtDetailViewModel> model) { m_model = std::move(model); }

    // An empty comment changes nothing; an empty novel leaves the novel area as it is.
    void fillNovel(const QVariantMap &novel, const QVariantMap &comment);
    void updateText(const QString &text);
    void displayPlusLabel();
    void reSetAddOneLabelFrame();
    void myBtnPress(int tag);
    void reset();
    qreal fittingHeight(qreal width) const;
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    std::unique_ptr<CommentAuthorViews> m_author;
    platform::Label *m_titleLabel;
    QKStarRatingView *m_startView;
    CommentTextView *m_contentLabel;
    platform::View *m_novelContainerView;
    platform::ImageView *m_novelCoverImageView;
    platform::Label *m_novelNameLabel;
    platform::Label *m_novelTagsLabel;
    platform::Label *m_commentIconLabel;
    platform::Label *m_favourIconLabel;
    platform::Button *m_replayBtn;
    platform::Button *m_usefulBtn;
    platform::Label *m_addOneLabel;
    platform::View *m_line;
    std::shared_ptr<CmtDetailViewModel> m_model;
    qint64 m_commentId = 0;
    qint64 m_usefulCount = 0;
};
