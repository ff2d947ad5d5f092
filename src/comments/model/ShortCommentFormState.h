#pragma once
// What the three short comment form models share (novel, comic, album): the mode (a new
// comment, or a reply to a comment), the reply prefix, and whether the form is open.
// Modes: -1 a new comment, 0 a reply to a short comment, 1 a reply to a review.
// After a successful post the reply target and its prefix are cleared, so a later post
// is a new comment unless the page sets a target again.

#include "comments/model/CommentAttachments.h"
#include "platform/reactive/Property.h"

#include <QString>

class ShortCommentFormState {
public:
    static constexpr qint64 kNewComment = -1;
    static constexpr qint64 kReplyToShort = 0;
    static constexpr qint64 kReplyToLong = 1;

    virtual ~ShortCommentFormState() = default;

    // 1 from creation on; the forms watch it.
    const platform::reactive::Property<qint64> &type() const { return m_type; }
    qint64 cmtType() const { return m_cmtType; }
    qint64 cmtId() const { return m_cmtId; }
    // Null until replyUser() is given a name.
    QString replyUserName() const { return m_replyUserName; }
    const platform::reactive::Property<bool> &shortCmtFormOpen() const { return m_open; }
    bool openWithKeyboard() const { return m_openWithKeyboard; }

    void openShortCmtFormWithKeyboard(bool keyboard);
    // For a page that shows the form itself, without the open flag.
    void setOpenWithKeyboard(bool keyboard) { m_openWithKeyboard = keyboard; }
    void closeShortCmtForm();
    // "@name: " for a name; a null name changes nothing.
    void replyUser(const QString &name);
    // Drops the "@name: " prefix (a reply to the comment itself).
    void clearReplyUser() { m_replyUserName = QString(); }
    void replyCmt(qint64 cmtId, qint64 mode);

    platform::AttributedString stringOfIcon(qint64 number) const { return EmoticonAttachments::stringOfIcon(number); }
    QString convertVIDiviToBBCode(const platform::AttributedString &text) const
    {
        return EmoticonAttachments::convertVIDiviToBBCode(text);
    }

protected:
    explicit ShortCommentFormState(const QString &name);
    void clearReplyTarget();

private:
    platform::reactive::Property<qint64> m_type;
    qint64 m_cmtType = kNewComment;
    qint64 m_cmtId = 0;
    QString m_replyUserName;
    platform::reactive::Property<bool> m_open;
    bool m_openWithKeyboard = false;
};
