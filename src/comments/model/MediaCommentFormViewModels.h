#pragma once
// The short comment forms of comics and albums: a new comment on the work, or a reply to
// one of its comments (modes -1 and 0). The result comes on postSignal as "200" when
// the service took the post, otherwise a message that is never empty; a 502 answer ends
// the local session and asks the reader to sign in. Main thread only.

#include "comments/model/ShortCommentFormState.h"
#include "data/api/ApiSession.h"
#include "platform/Lifetime.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

class MediaCommentFormViewModel : public ShortCommentFormState {
public:
    ~MediaCommentFormViewModel() override;

    platform::reactive::Signal<QString> postSignal() const { return m_post.signal(); }
    // By the mode; a mode other than -1 and 0 sends nothing.
    void postCmt(const QString &text);

protected:
    MediaCommentFormViewModel(const QString &name, qint64 workId);
    qint64 workId() const { return m_workId; }
    virtual ApiSession::Signal doPostShortCmt(const QString &text) const = 0;
    virtual ApiSession::Signal doPostShortCmtReply(const QString &text) const = 0;

private:
    void send(const ApiSession::Signal &request);

    qint64 m_workId = 0;
    platform::reactive::Subject<QString> m_post;
    platform::reactive::Disposable m_request;
    platform::Lifetime m_life;
};

class ComicShortCommentInputFormViewModel : public MediaCommentFormViewModel {
public:
    explicit ComicShortCommentInputFormViewModel(qint64 comicId);
    qint64 comicId() const { return workId(); }

protected:
    ApiSession::Signal doPostShortCmt(const QString &text) const override;
    ApiSession::Signal doPostShortCmtReply(const QString &text) const override;
};

class MediaShortCommentInputFormViewModel : public MediaCommentFormViewModel {
public:
    explicit MediaShortCommentInputFormViewModel(qint64 albumId);
    qint64 albumId() const { return workId(); }

protected:
    ApiSession::Signal doPostShortCmt(const QString &text) const override;
    ApiSession::Signal doPostShortCmtReply(const QString &text) const override;
};
