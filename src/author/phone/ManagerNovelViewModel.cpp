#include "author/phone/ManagerNovelViewModel.h"

#include "author/phone/AuthorLook.h"
#include "author/phone/ManagerNovelCategoryViewController.h"
#include "author/phone/ManagerNovelCommetViewController.h"
#include "author/phone/ManagerNovelInfoViewController.h"
#include "foundation/screens/BasePagerContainerViewController.h"

#include "author/records/AuthorChapter.h"
#include "author/records/AuthorNovel.h"
#include "author/records/AuthorNovelService.h"
#include "author/records/AuthorVolume.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/NovelApiManager.h"
#include "data/api/requests/AuthorWorkspaceRequests.h"
#include "data/api/requests/CommentRequests.h"
#include "data/api/requests/NovelRequests.h"
#include "platform/Log.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

const QString kMsg = QStringLiteral("msg");

// The status message of the whole answer, else the fallback.
QString statusMessage(const HttpClientResponse &response, const QString &fallback)
{
    const QString msg = ApiEnvelope::message(response);
    return msg.isEmpty() ? fallback : msg;
}

QString errorMessage(const platform::reactive::Error &error)
{
    if (const std::optional<ApiResponse> answer = NSErrorApiResponse::apiResponse(error)) {
        const QString msg = ApiEnvelope::message(*answer);
        if (!msg.isEmpty())
            return msg;
    }
    return error.localizedDescription();
}

} // namespace

ManagerNovelViewModel::ManagerNovelViewModel(qint64 novelId, const QString &novelName, QObject *parent)
    : BasePagerViewModel(parent), m_novelId(novelId), m_novelName(novelName)
{
}

BasePagerContainerViewController *ManagerNovelViewModel::viewRecordViewControllerWithNovelId(qint64 novelId,
                                                                                             const QString &novelName)
{
    auto *model = new ManagerNovelViewModel(novelId, novelName);
    model->setTitle(localText(QStringLiteral("我的小说")));
    model->setSubTitleList({localText(QStringLiteral("资料管理")), localText(QStringLiteral("章节管理")),
                            localText(QStringLiteral("评论管理"))});
    return BasePagerContainerViewController::instanceWithViewModel(model);
}

BaseSinglePagerViewController *ManagerNovelViewModel::vcForIndex(qint64 index)
{
    BaseSinglePagerViewController *page = nullptr;
    if (index == 0)
        page = ManagerNovelInfoViewController::instanceWithViewModel(this);
    else if (index == 1)
        page = ManagerNovelCategoryViewController::instanceWithViewModel(this);
    else
        page = ManagerNovelCommetViewController::instanceWithViewModel(this);
    page->setIndex(index);
    return page;
}

ManagerNovelViewModel::~ManagerNovelViewModel()
{
    for (const platform::reactive::Disposable &load : std::as_const(m_reviewLoads))
        load.dispose();
}

template <class Client>
Client &ManagerNovelViewModel::client(std::unique_ptr<Client> &slot)
{
    if (!slot) {
        slot = std::make_unique<Client>();
        slot->setDelegate(this);
    }
    return *slot;
}

void ManagerNovelViewModel::setForReview(qint64 review, qint64 status)
{
    if (m_review.value() != review)
        m_review.setValue(review);
    if (m_reviewStatus.value() != status)
        m_reviewStatus.setValue(status);
}

QString ManagerNovelViewModel::html5Base() const
{
    return m_html5Base.isEmpty() ? LocaleService::sharedInstance().html5Url() : m_html5Base;
}

QString ManagerNovelViewModel::allCommentUrl() const
{
    return QStringLiteral("%1/MyComment.html?nid=%2").arg(html5Base()).arg(m_novelId);
}

QString ManagerNovelViewModel::topCommentUrl() const
{
    return QStringLiteral("%1/MyCommentStick.html?nid=%2").arg(html5Base()).arg(m_novelId);
}

void ManagerNovelViewModel::sendSignal(qint64 type, qint64 code, const QString &msg)
{
    m_loadSignal.sendNext(
        {{QStringLiteral("type"), type}, {QStringLiteral("code"), code}, {kMsg, msg.isNull() ? QStringLiteral("") : msg}});
}

void ManagerNovelViewModel::loadNovelInfo()
{
    client(m_novelGetClient)
        .loadNovel({{QStringLiteral("novelId"), m_novelId},
                    {QStringLiteral("expand"), QStringLiteral("intro,ticket,fav,typeName,tags,unlockHours")}});
}

void ManagerNovelViewModel::loadDirs()
{
    if (m_review.value() == 1) {
        loadNovelApply();
        loadVolume();
        return;
    }
    client(m_novelDirsGetClient).loadFullNovelDirs(m_novelId);
}

void ManagerNovelViewModel::loadNovelApply()
{
    QPointer<const QObject> guard(m_lifetime.guard());
    m_reviewLoads << NovelApiManager::loadNovelApplys(m_novelId).subscribe(
        [this, guard](const ApiResponse &answer) {
            if (!guard || ApiEnvelope::data(answer).typeId() != QMetaType::QVariantMap)
                return;
            const QVariant reason = ApiEnvelope::dataMap(answer).value(QStringLiteral("rejectReason"));
            m_rejectReason.setValue(reason.typeId() == QMetaType::QString ? reason.toString() : QString());
        },
        [](const platform::reactive::Error &) {});
}

void ManagerNovelViewModel::loadVolume()
{
    // Loads that have ended need no keeping.
    m_reviewLoads.removeIf([](const platform::reactive::Disposable &load) { return load.isDisposed(); });
    QPointer<const QObject> guard(m_lifetime.guard());
    m_reviewLoads << NovelApiManager::loadNovelVolumes(m_novelId).subscribe(
        [this, guard](const ApiResponse &answer) {
            if (!guard)
                return;
            m_volumeList.clear();
            m_volumeChapterDict.clear();
            QList<qint64> ids;
            for (const QVariant &item : ApiEnvelope::dataList(answer)) {
                std::shared_ptr<AuthorVolume> volume = AuthorNovelService::dirVolume(item.toMap());
                m_volumeList.append(volume);
                ids << volume->volumeId;
            }
            for (const qint64 id : std::as_const(ids))
                loadVolumeChapter(id);
            sendSignal(DirsLoaded, 1, QString());
        },
        [this, guard](const platform::reactive::Error &error) {
            if (guard)
                sendSignal(DirsLoaded, -1, errorMessage(error));
        });
}

void ManagerNovelViewModel::loadVolumeChapter(qint64 volumeId)
{
    QPointer<const QObject> guard(m_lifetime.guard());
    m_reviewLoads << NovelApiManager::loadVolumesChapter(volumeId).subscribe(
        [this, guard, volumeId](const ApiResponse &answer) {
            if (!guard)
                return;
            ChapterList chapters;
            for (const QVariant &item : ApiEnvelope::dataList(answer))
                chapters.append(AuthorNovelService::dirChapter(item.toMap()));
            m_volumeChapterDict.insert(volumeId, chapters);
            sendSignal(DirsLoaded, 1, QString());
        },
        [this, guard](const platform::reactive::Error &error) {
            if (guard)
                sendSignal(DirsLoaded, -1, errorMessage(error));
        });
}

void ManagerNovelViewModel::addVolume(const QString &title)
{
    client(m_createVolumePostClient).createVolume({{QStringLiteral("novelId"), m_novelId}, {QStringLiteral("title"), title}});
}

void ManagerNovelViewModel::modifyVolumes(qint64 volumeId, const QString &title)
{
    client(m_modifyVolumePutClient).modifyVolume({{QStringLiteral("volumeId"), volumeId}, {QStringLiteral("title"), title}});
}

void ManagerNovelViewModel::updateNovelIntro(const QString &intro)
{
    // The flags sent beside the introduction come from the record: without it they
    // would overwrite the novel's with zeros, under no novel at all.
    if (!m_authorNovel || m_authorNovel->novelId <= 0) {
        Log::error(QStringLiteral("introduction of novel %1 refused: its record has not loaded").arg(m_novelId));
        sendSignal(IntroUpdated, -1, QStringLiteral("加载数据出错"));
        return;
    }
    client(m_modifyNovelPutClient)
        .modifyNovel({{QStringLiteral("allowDown"), m_authorNovel->allowDown},
                      {QStringLiteral("finish"), m_authorNovel->isFinish},
                      {QStringLiteral("intro"), intro},
                      {QStringLiteral("novelId"), m_authorNovel->novelId}});
}

void ManagerNovelViewModel::replayCmt(qint64 cmtId, const QString &content)
{
    client(m_replyShortCmtPostClient).replyCmt({{QStringLiteral("cmtId"), cmtId}, {QStringLiteral("content"), content}});
}

void ManagerNovelViewModel::buildDir(const QVariantMap &dictionary)
{
    m_volumeList.clear();
    m_volumeChapterDict.clear();
    for (const AuthorNovelService::DirVolume &entry : AuthorNovelService::readVolumes(dictionary)) {
        m_volumeList.append(entry.volume);
        m_volumeChapterDict.insert(entry.volume->volumeId, entry.chapters);
    }
}

void ManagerNovelViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    struct Outcome {
        qint64 type;
        bool success;
        QString fallback;
    };
    std::optional<Outcome> outcome;
    // A write is done only when the service's envelope takes it.
    const bool taken = response.accepted(AnswerRule::NetworkEnvelope);
    if (m_novelGetClient && client == m_novelGetClient.get()) {
        outcome = Outcome{NovelInfoLoaded, response.accepted(AnswerRule::AnsweredEnvelope), QStringLiteral("加载数据出错")};
        if (outcome->success)
            m_authorNovel = AuthorNovel::build(ApiEnvelope::data(response).toMap());
    } else if (m_novelDirsGetClient && client == m_novelDirsGetClient.get()) {
        outcome = Outcome{DirsLoaded, response.accepted(AnswerRule::AnsweredEnvelope), QStringLiteral("加载目录出错")};
        if (outcome->success)
            buildDir(ApiEnvelope::data(response).toMap());
    } else if (m_replyShortCmtPostClient && client == m_replyShortCmtPostClient.get()) {
        outcome = Outcome{CommentReplied, taken, QStringLiteral("发表评论失败,请稍候再试")};
    } else if (m_modifyVolumePutClient && client == m_modifyVolumePutClient.get()) {
        outcome = Outcome{VolumeRenamed, taken, QString()};
    } else if (m_createVolumePostClient && client == m_createVolumePostClient.get()) {
        outcome = Outcome{VolumeCreated, taken, QString()};
    } else if (m_modifyNovelPutClient && client == m_modifyNovelPutClient.get()) {
        outcome = Outcome{IntroUpdated, taken, QString()};
    }
    if (!outcome)
        return;
    if (outcome->success) {
        sendSignal(outcome->type, 1, QString());
        return;
    }
    QString message = statusMessage(response, outcome->fallback);
    // A write the service refused without words of its own still says why.
    if (message.isEmpty() && response.responseType == HttpClientResponse::Network)
        message = response.verdict(AnswerRule::NetworkEnvelope).failureText();
    sendSignal(outcome->type, -1, message);
}
