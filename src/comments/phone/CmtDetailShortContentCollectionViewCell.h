#pragma once
// A short comment at the head of its comment page: the writer's row, the time as the
// service wrote it (its "T" a blank) and the text with its emoticons and gift badge,
// wrapped at the width less 20 points. An empty comment (not loaded yet) changes nothing.

#include "platform/CollectionView.h"

#include <QVariantMap>

#include <memory>

class CommentAuthorViews;
class CommentTextView;

class CmtDetailShortContentCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("CmtDetailShortContentCollectionViewCell");

    explicit CmtDetailShortContentCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    ~CmtDetailShortContentCollectionViewCell() override;
    static CmtDetailShortContentCollectionViewCell *instance() { return new CmtDetailShortContentCollectionViewCell; }

    const CommentAuthorViews &author() const { return *m_author; }
    CommentTextView *contentLabel() const { return m_contentLabel; }
    qint64 commentId() const { return m_commentId; }

    void fillData(const QVariantMap &comment);
    void reset();
    qreal fittingHeight(qreal width) const;
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    std::unique_ptr<CommentAuthorViews> m_author;
    CommentTextView *m_contentLabel;
    qint64 m_commentId = 0;
};
