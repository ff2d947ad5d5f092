#pragma once
// The cells of the comic and album comment pages: the comment itself, one reply (with
// the "回复" mark; it remembers the writer's name as sent, for the page to address a
// reply) and the replies' header "评论 N". Each measures its own height at a width.

#include "detail/kit/DetailCommentViews.h"
#include "platform/CollectionView.h"

#include <QVariantMap>

namespace platform {
class Label;
} // namespace platform

class MediaCommentContentCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("MediaCommentContentCell");

    explicit MediaCommentContentCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    void fillData(const QVariantMap &comment);
    void reset();
    qreal heightForWidth(qreal width) const;

    qint64 commentId() const { return m_commentId; }
    QString authorName() const { return m_authorName; }
    platform::Label *authorNameLabel() const { return m_views.name; }
    CommentTextView *contentLabel() const { return m_views.text; }
    platform::Label *createTimeLabel() const { return m_views.time; }
    // "回复", shown on replies.
    platform::Label *replayLabel() const { return m_replayLabel; }

    void prepareForReuse() override { reset(); }

protected:
    void layoutSubviews() override;
    // Replies show the "回复" mark and a hairline under them.
    void setReplyStyle();

private:
    DetailCommentViews m_views;
    platform::Label *m_replayLabel;
    qint64 m_commentId = 0;
    QString m_authorName;
};

class MediaCommentReplyCell : public MediaCommentContentCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("MediaCommentReplyCell");
    explicit MediaCommentReplyCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
};

class MediaCommentReplyHeader : public platform::CollectionReusableView {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("MediaCommentReplyHeader");
    explicit MediaCommentReplyHeader(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    void fillCount(qint64 count);
    platform::Label *titleLabel() const { return m_titleLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
    platform::View *m_line;
};
