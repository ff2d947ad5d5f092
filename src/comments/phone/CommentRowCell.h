#pragma once
// What every row of a comment's page is made of: a white cell with the writer's row
// (CommentAuthorViews) over the comment's text, the comment's id, and a height that is
// the row's fixed parts plus its text wrapped at the row's text width. reset() runs when
// the cell is reused; each row adds what it forgets of its own.

#include "platform/CollectionView.h"

#include <QVariantMap>

#include <memory>

class CommentAuthorViews;
class CommentTextView;

class CommentRowCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    ~CommentRowCell() override;

    const CommentAuthorViews &author() const { return *m_author; }
    CommentTextView *contentLabel() const { return m_contentLabel; }
    qint64 commentId() const { return m_commentId; }

    // Back to the placeholder avatar, empty texts and no text.
    virtual void reset();
    // The fixed parts and the text at this width, rounded up to a whole point.
    qreal fittingHeight(qreal width) const;
    void prepareForReuse() override;

protected:
    // `fixedHeight`: all the row holds but its text, from its top to its bottom.
    CommentRowCell(const QString &reuseIdentifier, qreal fixedHeight, QWidget *parent);

    CommentAuthorViews &authorViews() { return *m_author; }
    void setCommentId(qint64 commentId) { m_commentId = commentId; }
    // The id, the writer's row with the time as the service wrote it, and the text with
    // its emoticons and gift badge.
    void fillComment(const QVariantMap &comment);
    // The room the text has in a row of this height.
    qreal textHeight(qreal rowHeight) const;

    // The content view over the whole cell, then the row's own parts across its size.
    void layoutSubviews() override;
    virtual void layoutRow(qreal width, qreal height) = 0;

private:
    std::unique_ptr<CommentAuthorViews> m_author;
    CommentTextView *m_contentLabel;
    qreal m_fixedHeight;
    qint64 m_commentId = 0;
};
