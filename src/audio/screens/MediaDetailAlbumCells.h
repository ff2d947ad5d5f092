#pragma once
// The album page's own content rows: the link to the album's text version and the
// write-comment button. The other rows are the detail pages' shared cells.

#include "platform/TableViewCell.h"

namespace platform {
class Button;
class Label;
} // namespace platform

class MediaDetailToTextTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit MediaDetailToTextTableViewCell(QWidget *parent = nullptr);
    void configCellData(const QString &ignored, const QString &title, const QString &updateDate,
                        const QString &charterInfo);
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *updateDateLabel() const { return m_updateDateLabel; }
    platform::Label *chaptersInfoLabel() const { return m_chaptersInfoLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_iconLabel;
    platform::Label *m_titleLabel;
    platform::Label *m_updateDateLabel;
    platform::Label *m_chaptersInfoLabel;
};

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

protected:
    void layoutSubviews() override;

private:
    qint64 m_commentType = 0;
    platform::Button *m_writeCommentBtn;
    platform::Label *m_commentIconLabel;
    MediaDetailCommentOperateTableViewCellDelegate *m_delegate = nullptr;
};
