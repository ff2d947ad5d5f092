/*
 * Gives the crop-and-upload screen its avatar request and keeps the signed-in account in step with
 * the result. The base calls upload with the sized crop, recognises the answer by uploadClient,
 * and then calls uploaded or uploadFailed.
 */
#include "account/screens/LogoController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/ApiLogger.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"
#include "foundation/screens/HudTips.h"
#include "platform/Log.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

LogoController::LogoController(QObject *parent) : CropUploadViewController(1, QSize(kAvatarSide, kAvatarSide), parent)
{
}

LogoController::~LogoController() = default;

void LogoController::upload(const QImage &picture)
{
    // One client is made at the first upload and reused for later tries; until then uploadClient
    // returns null.
    if (!m_userUpdateAvatarClient) {
        m_userUpdateAvatarClient = std::make_unique<UpdateAvatarPutClient>();
        m_userUpdateAvatarClient->setDelegate(this);
    }
    m_userUpdateAvatarClient->setAvatar(picture);
    m_userUpdateAvatarClient->updateAvatar(picture);
}

void LogoController::onCancelBtnTap()
{
    if (m_delegate)
        m_delegate->logoControllerDidCancel(this);
}

BaseHttpClient *LogoController::uploadClient() const
{
    return m_userUpdateAvatarClient.get();
}

void LogoController::uploadFailed(const QString &message)
{
    Hud::hud_showNormalTips(this, message.isEmpty() ? localText(QStringLiteral("上传头像失败,请稍候再试")) : message);
}

void LogoController::uploaded(const HttpClientResponse &response)
{
    Log::info(QStringLiteral("---- %1").arg(ApiLogger::redactedText(response)));
    const std::optional<QString> address = UpdateAvatarPutClient::avatarOf(response);
    const std::shared_ptr<Account> account = AccountService::currentAccount();
    // The change is made on a copy, which is then saved whole. With nobody signed in or no address
    // in the answer nothing is saved, yet the delegate still hears of the upload.
    if (account && address) {
        Account changed = *account;
        changed.avatar = *address;
        AccountService::saveAccount(changed);
    }
    if (m_delegate)
        m_delegate->logoControllerDidUpload(this, m_userUpdateAvatarClient->avatar());
}
