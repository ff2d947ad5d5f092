#pragma once
// One reply on a comment page: the writer's row (the role shown as its title), the time,
// a "回复" mark and the text. authorName keeps the writer's name as sent, for the page to
// address a reply to; reset() keeps it and the comment id, which the page reads after a
// tap.

#include "comments/phone/CommentRowCell.h"

namespace platform {
class Label;
}

class CmtDetailReplyCollectionViewCell : public CommentRowCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("CmtDetailReplyCollectionViewCell");

    explicit CmtDetailReplyCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    static CmtDetailReplyCollectionViewCell *instance() { return new CmtDetailReplyCollectionViewCell; }

    platform::Label *replayLabel() const { return m_replayLabel; }
    QString authorName() const { return m_authorName; }

    void fillData(const QVariantMap &reply);
    // Also the mark.
    void reset() override;

protected:
    void layoutRow(qreal width, qreal height) override;

private:
    platform::Label *m_replayLabel;
    platform::View *m_line;
    QString m_authorName;
};
