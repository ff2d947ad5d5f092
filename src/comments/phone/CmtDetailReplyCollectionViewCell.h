#pragma once
// One reply on a comment page: the writer's row (the role shown as its title), the time,
// a "回复" mark and the text. authorName keeps the writer's name as sent, for the page to
// address a reply to; reset() keeps it and the comment id, which the page reads after a
// tap.

#include "platform/CollectionView.h"

#include <QVariantMap>

#include <memory>

class CommentAuthorViews;
class CommentTextView;
namespace platform {
class Label;
}

class CmtDetailReplyCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("CmtDetailReplyCollectionViewCell");

    explicit CmtDetailReplyCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    ~CmtDetailReplyCollectionViewCell() override;
    static CmtDetailReplyCollectionViewCell *instance() { return new CmtDetailReplyCollectionViewCell; }

    const CommentAuthorViews &author() const { return *m_author; }
    platform::Label *replayLabel() const { return m_replayLabel; }
    CommentTextView *contentLabel() const { return m_contentLabel; }
    qint64 commentId() const { return m_commentId; }
    QString authorName() const { return m_authorName; }

    void fillData(const QVariantMap &reply);
    void reset();
    qreal fittingHeight(qreal width) const;
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    std::unique_ptr<CommentAuthorViews> m_author;
    platform::Label *m_replayLabel;
    CommentTextView *m_contentLabel;
    platform::View *m_line;
    qint64 m_commentId = 0;
    QString m_authorName;
};
