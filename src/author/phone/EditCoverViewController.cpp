#include "author/phone/EditCoverViewController.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/AuthorWorkspaceRequests.h"
#include "foundation/screens/HudTips.h"
#include "platform/Log.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

EditCoverViewController::EditCoverViewController(QObject *parent)
    : CropUploadViewController(0.8, QSize(kCoverWidth, kCoverHeight), parent)
{
}

EditCoverViewController::~EditCoverViewController() = default;

void EditCoverViewController::upload(const QImage &picture)
{
    if (!m_novelCoverPutClient) {
        m_novelCoverPutClient = std::make_unique<NovelCoverPutClient>();
        m_novelCoverPutClient->setDelegate(this);
    }
    m_uploadImage = picture;
    m_novelCoverPutClient->updateConver(picture, m_authorNovelId);
}

void EditCoverViewController::onCancelBtnTap()
{
    if (m_delegate)
        m_delegate->editCoverViewControllerDidCancel(this);
}

BaseHttpClient *EditCoverViewController::uploadClient() const
{
    return m_novelCoverPutClient.get();
}

void EditCoverViewController::uploadFailed(const QString &message)
{
    Hud::hud_showTips(this, message.isEmpty() ? localText(QStringLiteral("上传封面失败,请稍候再试")) : message, 1.0);
}

void EditCoverViewController::uploaded(const HttpClientResponse &response)
{
    const QString url = NovelCoverPutClient::coverOf(response);
    Log::info(QStringLiteral("cover of novel %1 uploaded").arg(m_authorNovelId));
    if (m_delegate)
        m_delegate->editCoverViewControllerDidUpload(this, m_uploadImage, url);
}
