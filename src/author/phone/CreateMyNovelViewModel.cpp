#include "author/phone/CreateMyNovelViewModel.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/AuthorWorkspaceRequests.h"
#include "data/api/requests/NovelRequests.h"
#include "platform/Log.h"

namespace {
// Stored in both forms, so either counts as an introduction left untouched.
const QString kCreateMyNovelIntroPlaceholder = QStringLiteral("请输入简介内容，最多200中文字符");
} // namespace

CreateMyNovelViewModel::CreateMyNovelViewModel(QObject *parent) : QObject(parent)
{
    load();
}

CreateMyNovelViewModel::~CreateMyNovelViewModel()
{
    if (m_novelTypesGetClient)
        m_novelTypesGetClient->cancelAllRequests();
    if (m_createVolumePostClient)
        m_createVolumePostClient->cancelAllRequests();
}

QString CreateMyNovelViewModel::firstFailedCheck(const QString &placeholder) const
{
    if (m_novelName.isEmpty())
        return QStringLiteral("请填写作品名");
    if (m_typeId == 0)
        return QStringLiteral("请选择分类");
    if (m_coverUrl.size() < 10)
        return QStringLiteral("请上传封面");
    if (m_introl.isEmpty() || m_introl == kCreateMyNovelIntroPlaceholder || m_introl == placeholder)
        return QStringLiteral("请填写作品简介");
    return QString();
}

void CreateMyNovelViewModel::createFirstVolumes(qint64 novelId)
{
    if (m_novelId < 1)
        return;
    if (!m_createVolumePostClient) {
        m_createVolumePostClient = std::make_unique<CreateVolumePostClient>();
        m_createVolumePostClient->setDelegate(this);
    }
    ++m_volumeAttempts;
    m_createVolumePostClient->createVolume(
        {{QStringLiteral("novelId"), novelId}, {QStringLiteral("title"), QStringLiteral("第一卷")}});
}

void CreateMyNovelViewModel::reloadDataOnRemote(bool force)
{
    if (!m_novelTypesGetClient) {
        m_novelTypesGetClient = std::make_unique<NovelTypesGetClient>();
        m_novelTypesGetClient->setDelegate(this);
    }
    m_novelTypesGetClient->loadNovelTypesForceOnRemote(force);
}

void CreateMyNovelViewModel::selectType(qint64 typeId, const QString &name)
{
    m_typeId = typeId;
    m_typeName = name;
    Q_EMIT typeNameChanged(m_typeName);
}

void CreateMyNovelViewModel::sendSignal(qint64 type, qint64 code, const QString &msg)
{
    m_load.sendNext(QVariantMap{{QStringLiteral("type"), type},
                                {QStringLiteral("code"), code},
                                {QStringLiteral("msg"), msg.isNull() ? QStringLiteral("") : msg}});
}

void CreateMyNovelViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (m_createVolumePostClient && client == m_createVolumePostClient.get()) {
        if (response.accepted(AnswerRule::NetworkEnvelope)) {
            sendSignal(1, 1);
            return;
        }
        const QString msg = ApiEnvelope::message(response);
        Log::error(QStringLiteral("first volume of novel %1 not created (attempt %2)").arg(m_novelId).arg(m_volumeAttempts));
        sendSignal(1, m_volumeAttempts >= kVolumeAttempts ? kVolumeGaveUp : -1, msg);
        return;
    }
    if (!m_novelTypesGetClient || client != m_novelTypesGetClient.get())
        return;
    const bool accepted = response.accepted(AnswerRule::AnsweredEnvelope);
    const QVariant data = ApiEnvelope::data(response);
    // Anything but a list of categories is a failed load, never an empty grid.
    if (!accepted || data.typeId() != QMetaType::QVariantList) {
        sendSignal(0, -1);
        return;
    }
    m_typeList = data.toList();
    sendSignal(0, 1);
}
