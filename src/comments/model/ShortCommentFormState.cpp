/*
 * Keeps the open state, mode and reply target of a comment form, for the form models built on it.
 */
#include "comments/model/ShortCommentFormState.h"

ShortCommentFormState::ShortCommentFormState(const QString &name)
    : m_type(1, name + QLatin1String(" type")), m_open(false, name + QLatin1String(" shortCmtFormOpen"))
{
}

void ShortCommentFormState::openShortCmtFormWithKeyboard(bool keyboard)
{
    // Set before the open flag, so whoever watches that flag reads the right keyboard choice.
    m_openWithKeyboard = keyboard;
    m_open.setValue(true);
}

void ShortCommentFormState::closeShortCmtForm()
{
    m_open.setValue(false);
}

void ShortCommentFormState::replyUser(const QString &name)
{
    // Only a null name is refused; an empty one still gives "@: ".
    if (name.isNull())
        return;
    // Joined, never formatted: the name is the service's text.
    m_replyUserName = QLatin1Char('@') + name + QLatin1String(": ");
}

void ShortCommentFormState::replyCmt(qint64 cmtId, qint64 mode)
{
    m_cmtId = cmtId;
    m_cmtType = mode;
}

void ShortCommentFormState::clearReplyTarget()
{
    m_cmtType = kNewComment;
    m_cmtId = 0;
    m_replyUserName = QString();
}
