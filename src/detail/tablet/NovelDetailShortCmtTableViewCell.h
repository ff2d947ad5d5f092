#pragma once
// One comment or reply on the tablet: round avatar, name with the role name in red, time,
// reply count (or a reply button for a reply), the rendered text, the VIP badge and the
// pinned mark. `type` 1 is a list row (the text's line limit), 2 a reply with its button,
// 3 the head of a detail page or a row of the detail page's comment panel (no limit).

#include "platform/TableViewCell.h"

namespace platform {
class AttributedString;
class Button;
class ImageView;
class Label;
} // namespace platform
class CommentTextView;

class NovelDetailShortCmtTableViewCellDelegate {
public:
    virtual ~NovelDetailShortCmtTableViewCellDelegate() = default;
    virtual void NovelDetailShortCmtTableViewCellDelegateReplayPress(qint64 commentId, const QString &displayName) = 0;
};

class NovelDetailShortCmtTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelDetailShortCmtTableViewCellIndentifier");
    enum Type : qint64 { ListRow = 1, Reply = 2, Head = 3 };
    static constexpr int kListLines = 3;
    static constexpr qreal kContentFontSize = 14;
    // Room the row takes besides its text.
    static constexpr qreal kChrome = 70;
    static constexpr qreal kSideInsets = 25;

    explicit NovelDetailShortCmtTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    qint64 commentId() const { return m_commentId; }
    void setCommentId(qint64 commentId) { m_commentId = commentId; }
    QString displayName() const { return m_displayName; }
    void setDelegate(NovelDetailShortCmtTableViewCellDelegate *delegate) { m_delegate = delegate; }

    platform::ImageView *iconImageView() const { return m_iconImageView; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::Label *replayCountLabel() const { return m_replayCountLabel; }
    platform::Label *replayIconLabel() const { return m_replayIconLabel; }
    CommentTextView *contentLabel() const { return m_contentLabel; }
    platform::Button *replayBtn() const { return m_replayBtn; }
    platform::Label *topLabel() const { return m_topLabel; }
    platform::Label *vipLevelLabel() const { return m_vipLevelLabel; }
    qreal topLabelLeft() const { return m_topLabelLeft; }

    void configCellData(const QString &avatarUrl, const QString &displayName, const QString &roseName, qint64 replayCount,
                        const QString &timeString, const QString &content, double contentLineSpancing, qint64 expType,
                        qint64 vipLevel);
    void setTopStyle();
    void replayBtnPress();
    void prepareForReuse() override;

    // The time text as shown: the service's "T" between date and time becomes a blank.
    static QString shownTime(const QString &timeString);
    // "name  role" at 13 points, the name in `nameColour` and the role in red, both
    // through the interface language: the writer's line of the tablet comment rows.
    static platform::AttributedString nameWithRole(const QString &displayName, const QString &roleName,
                                                   const QColor &nameColour);

protected:
    void layoutSubviews() override;

private:
    qint64 m_type = ListRow;
    qint64 m_commentId = 0;
    QString m_displayName;
    NovelDetailShortCmtTableViewCellDelegate *m_delegate = nullptr;
    platform::ImageView *m_iconImageView;
    platform::Label *m_nameLabel;
    platform::Label *m_timeLabel;
    platform::Label *m_replayCountLabel;
    platform::Label *m_replayIconLabel;
    CommentTextView *m_contentLabel;
    platform::Button *m_replayBtn;
    platform::Label *m_topLabel;
    platform::Label *m_vipLevelLabel;
    qreal m_topLabelLeft = 10;
};
