#pragma once
// The write-comment row of the album and comic detail pages: one centred button with its
// pen icon, which tells the delegate the kind of comment asked for.

#include "platform/TableViewCell.h"

namespace platform {
class Button;
class Label;
} // namespace platform

class MediaDetailCommentOperateTableViewCellDelegate {
public:
    virtual ~MediaDetailCommentOperateTableViewCellDelegate() = default;
    virtual void mediaDetailCommentOperateWriteComment(qint64 commentType) = 0;
};

class MediaDetailCommentOperateTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MediaDetailCommentOperateTableViewCell(QWidget *parent = nullptr);
    void setDelegate(MediaDetailCommentOperateTableViewCellDelegate *delegate) { m_delegate = delegate; }
    qint64 commentType() const { return m_commentType; }
    platform::Button *writeCommentBtn() const { return m_writeCommentBtn; }
    platform::Label *commentIconLabel() const { return m_commentIconLabel; }

protected:
    void layoutSubviews() override;

private:
    qint64 m_commentType = 0;
    platform::Button *m_writeCommentBtn;
    platform::Label *m_commentIconLabel;
    MediaDetailCommentOperateTableViewCellDelegate *m_delegate = nullptr;
};
