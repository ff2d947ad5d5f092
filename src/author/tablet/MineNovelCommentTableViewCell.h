#pragma once
// A reader's comment in the author's tablet comment lists: name, time and text, and the
// reply, delete and stick (or unstick) buttons, which report to the delegate with the
// comment's id. The row index and list type travel along only as what was shown.

#include "platform/TableViewCell.h"

namespace platform {
class Button;
class Label;
} // namespace platform

class MineNovelCommentTableViewCellDelegate {
public:
    virtual ~MineNovelCommentTableViewCellDelegate() = default;
    virtual void mineNovelCommentTableViewCellBtnPress(qint64 buttonTag, qint64 commendId, qint64 row, qint64 type,
                                                       const QString &nickName) = 0;
};

class MineNovelCommentTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    enum ButtonTag : qint64 { StickTag = 1, DeleteTag = 2, ReplayTag = 3 };
    static inline const QString reuseId = QStringLiteral("MineNovelEditCommentCellIndentifier");
    static constexpr qreal kSideInset = 15;
    // The text's width is the table's less this.
    static constexpr qreal kTextInsets = 35;

    explicit MineNovelCommentTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    platform::Label *nickName() const { return m_nickName; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::Label *contentLabel() const { return m_contentLabel; }
    platform::Button *replayBtn() const { return m_replayBtn; }
    platform::Button *deleteBtn() const { return m_deleteBtn; }
    platform::Button *stickBtn() const { return m_stickBtn; }

    void setDelegate(MineNovelCommentTableViewCellDelegate *delegate) { m_delegate = delegate; }
    qint64 commendId() const { return m_commendId; }
    void setCommendId(qint64 id) { m_commendId = id; }
    qint64 row() const { return m_row; }
    void setRow(qint64 row) { m_row = row; }
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }

    void configCellData(const QString &nickName, const QString &timeString, const QString &content,
                        const QString &stickString);
    void buttonPress(platform::Button *sender);

    // The row's height for a comment text in a table of that width.
    static qreal heightFor(const QString &content, qreal tableWidth);

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::Button *makeButton(qint64 tag);

    platform::Label *m_nickName = nullptr;
    platform::Label *m_timeLabel = nullptr;
    platform::Label *m_contentLabel = nullptr;
    platform::Button *m_replayBtn = nullptr;
    platform::Button *m_deleteBtn = nullptr;
    platform::Button *m_stickBtn = nullptr;
    MineNovelCommentTableViewCellDelegate *m_delegate = nullptr;
    qint64 m_commendId = 0;
    qint64 m_row = 0;
    qint64 m_type = 0;
};
