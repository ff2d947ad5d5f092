#pragma once
// A review card of the phone review list: the writer, title, stars, time, the first 100
// characters of the text and the reply and like counts with their glyphs. The like and
// comment controls tell the delegate (1 like, 2 comment). A successful like rises a
// "+1" and shows the count the card was filled with plus one, however often it succeeds.
// Filling a card replaces everything a reused card showed: a review without an avatar
// or a readable time shows the placeholder and no time, never another review's.

#include "platform/AttributedString.h"
#include "platform/CollectionView.h"

#include <QVariantMap>

#include <memory>

class CommentAuthorViews;
class CommentTextView;
class NovelCmtLongListCollectionViewCell;
class QKStarRatingView;
namespace platform {
class Label;
}

class NovelCmtLongListCollectionViewCellDelegate {
public:
    virtual ~NovelCmtLongListCollectionViewCellDelegate() = default;
    virtual void novelCmtLongListCollectionViewCell(NovelCmtLongListCollectionViewCell *cell, qint64 tapType) = 0;
};

class NovelCmtLongListCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("cmt_cell");
    enum TapType { LikeTap = 1, CommentTap = 2 };
    static constexpr int kExcerptLength = 100;

    explicit NovelCmtLongListCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    ~NovelCmtLongListCollectionViewCell() override;
    static NovelCmtLongListCollectionViewCell *instance() { return new NovelCmtLongListCollectionViewCell; }

    // The first 100 UTF-16 units, with "..." when the text is longer.
    static QString excerpt(const QString &text);
    static platform::AttributedString thumberUp(qint64 count);
    static platform::AttributedString comment(qint64 count);

    NovelCmtLongListCollectionViewCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(NovelCmtLongListCollectionViewCellDelegate *delegate) { m_delegate = delegate; }
    qint64 commentId() const { return m_commentId; }
    qint64 favCount() const { return m_favCount; }
    const CommentAuthorViews &author() const { return *m_author; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    QKStarRatingView *startView() const { return m_startView; }
    CommentTextView *contentLabel() const { return m_contentLabel; }
    platform::Label *commentButton() const { return m_commentButton; }
    platform::Label *favourButton() const { return m_favourButton; }
    platform::Label *addOneLabel() const { return m_addOneLabel; }

    void fillData(const QVariantMap &review);
    void updateText(const QString &text);
    void tapFav();
    void tapCmt();
    void displayPlusLabel();
    void reSetAddOneLabelFrame();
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
    platform::Label *m_commentButton;
    platform::Label *m_favourButton;
    platform::Label *m_addOneLabel;
    platform::View *m_topLine;
    platform::View *m_bottomLine;
    NovelCmtLongListCollectionViewCellDelegate *m_delegate = nullptr;
    qint64 m_commentId = 0;
    qint64 m_favCount = 0;
};
