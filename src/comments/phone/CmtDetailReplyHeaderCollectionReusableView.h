#pragma once
// The header over a comment's replies: "评论 %@" with the comment's reply count, and a
// hairline along its bottom.

#include "platform/CollectionView.h"

namespace platform {
class Label;
}

class CmtDetailReplyHeaderCollectionReusableView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("CmtDetailReplyHeaderCollectionReusableView");

    explicit CmtDetailReplyHeaderCollectionReusableView(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    platform::Label *titleLabel() const { return m_titleLabel; }
    void fillCount(qint64 count);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
    platform::View *m_line;
};
