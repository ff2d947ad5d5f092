#pragma once
// The head of the comment section: a two-tab switch between short comments ("简评")
// and reviews ("书评") and the write-a-comment button.

#include "foundation/bars/ZRSegmentView.h"
#include "platform/TableViewCell.h"

namespace platform {
class Button;
class Label;
} // namespace platform

class NovelDetailCommentOperateTableViewCellDelegate {
public:
    virtual ~NovelDetailCommentOperateTableViewCellDelegate() = default;
    virtual void novelDetailCommentOperateTypeChange(qint64 type) = 0;
    virtual void novelDetailCommentOperateWriteComment(qint64 type) = 0;
};

class NovelDetailCommentOperateTableViewCell : public platform::TableViewCell, public ZRSegmentViewDelegate {
    Q_OBJECT
public:
    explicit NovelDetailCommentOperateTableViewCell(QWidget *parent = nullptr);
    ~NovelDetailCommentOperateTableViewCell() override;

    // 0 short comments, 1 reviews.
    qint64 commentType() const { return m_commentType; }
    ZRSegmentView *commentSegment() const { return m_commentSegment; }
    void setDelegate(NovelDetailCommentOperateTableViewCellDelegate *delegate) { m_delegate = delegate; }

    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void myButtonPress();

protected:
    void layoutSubviews() override;

private:
    ZRSegmentView *m_commentSegment;
    platform::Button *m_writeCommentBtn;
    platform::Label *m_commentIconLabel;
    platform::View *m_topLine;
    platform::View *m_bottomLine;
    qint64 m_commentType = 0;
    NovelDetailCommentOperateTableViewCellDelegate *m_delegate = nullptr;
};
