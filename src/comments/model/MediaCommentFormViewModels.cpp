#include "comments/model/MediaCommentFormViewModels.h"

#include "comments/model/CommentMessages.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "data/api/ComiscApiManager.h"

#include <QPointer>

MediaCommentFormViewModel::MediaCommentFormViewModel(const QString &name, qint64 workId)
    : ShortCommentFormState(name), m_workId(workId), m_post(name + QLatin1String(" postSignal"))
{
}

MediaCommentFormViewModel::~MediaCommentFormViewModel()
{
    m_request.dispose();
}

void MediaCommentFormViewModel::postCmt(const QString &text)
{
    if (cmtType() == kNewComment)
        send(doPostShortCmt(text));
    else if (cmtType() == kReplyToShort)
        send(doPostShortCmtReply(text));
}

void MediaCommentFormViewModel::send(const ApiSession::Signal &request)
{
    QPointer<const QObject> guard(m_life.guard());
    m_request = request.subscribe(
        [this, guard](const ApiResponse &response) {
            if (!guard)
                return;
            if (response.accepted(AnswerRule::EnvelopeElseHttpStatus)) {
                clearReplyTarget();
                m_post.sendNext(QStringLiteral("200"));
                return;
            }
            m_post.sendNext(CommentMessages::mediaPostFailure(response));
        },
        [this, guard](const platform::reactive::Error &error) {
            if (!guard)
                return;
            // A refusal of the service carries its answer; a transfer failure none.
            const std::optional<ApiResponse> answer = NSErrorApiResponse::apiResponse(error);
            m_post.sendNext(answer ? CommentMessages::mediaPostFailure(*answer) : CommentMessages::kFailed);
        });
}

ComicShortCommentInputFormViewModel::ComicShortCommentInputFormViewModel(qint64 comicId)
    : MediaCommentFormViewModel(QStringLiteral("ComicShortCommentInputFormViewModel"), comicId)
{
}

ApiSession::Signal ComicShortCommentInputFormViewModel::doPostShortCmt(const QString &text) const
{
    return ComiscApiManager::addComicsCmt(comicId(), text);
}

ApiSession::Signal ComicShortCommentInputFormViewModel::doPostShortCmtReply(const QString &text) const
{
    return ComiscApiManager::addComicsCmtReply(cmtId(), text);
}

MediaShortCommentInputFormViewModel::MediaShortCommentInputFormViewModel(qint64 albumId)
    : MediaCommentFormViewModel(QStringLiteral("MediaShortCommentInputFormViewModel"), albumId)
{
}

ApiSession::Signal MediaShortCommentInputFormViewModel::doPostShortCmt(const QString &text) const
{
    return AudioApiManager::addAlbumCmt(albumId(), text);
}

ApiSession::Signal MediaShortCommentInputFormViewModel::doPostShortCmtReply(const QString &text) const
{
    return AudioApiManager::addAlbumCmtReply(cmtId(), text);
}
