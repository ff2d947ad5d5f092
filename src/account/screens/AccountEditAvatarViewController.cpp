#include "account/screens/AccountEditAvatarViewController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/UserInterfaceService.h"
#include "platform/NotificationCenter.h"

AccountEditAvatarViewController::AccountEditAvatarViewController(QObject *parent)
    : TabletCropUploadViewController({.title = QStringLiteral("选选头像图片"),
                                      .cropAspectRatio = 1,
                                      .uploadSize = QSize(kAvatarSide, kAvatarSide),
                                      .cropBorderColor = QColor(255, 140, 0),
                                      .initialCropSide = kInitialCrop,
                                      .barFont = std::nullopt},
                                     parent)
{
}

AccountEditAvatarViewController::~AccountEditAvatarViewController()
{
    m_delegate = nullptr;
}

platform::reactive::Signal<ApiResponse> AccountEditAvatarViewController::upload(const QByteArray &jpeg)
{
    return UserInterfaceService::sharedInstance().putUserAvatarToServer(jpeg);
}

void AccountEditAvatarViewController::uploadAnswered(const ApiResponse &response, const QImage &picture)
{
    if (checkServerResultDataWithTips(response.verdict(), true))
        uploaded(response, picture);
}

void AccountEditAvatarViewController::uploadFailed(const platform::reactive::Error &error, const QImage &picture)
{
    const auto answer = NSErrorApiResponse::apiResponse(error);
    if (answer && checkServerResultDataWithTips(answer->verdict(), true)) {
        uploaded(*answer, picture);
        return;
    }
    handleRequestFailureWithError(error.localizedDescription());
}

void AccountEditAvatarViewController::uploaded(const ApiResponse &response, const QImage &avatar)
{
    const QVariant address = ApiEnvelope::dataMap(response).value(QStringLiteral("avatar"));
    if (const std::shared_ptr<Account> account = AccountService::currentAccount();
        account && address.typeId() == QMetaType::QString) {
        Account changed = *account;
        changed.avatar = address.toString();
        AccountService::saveAccount(changed);
    }
    platform::NotificationCenter::defaultCenter().post(AccountService::kLoginOrLogoutNotification);
    if (m_delegate)
        m_delegate->accountEditAvatarViewControllerDidUpload(this, avatar);
}

void AccountEditAvatarViewController::onCancelBtnTap()
{
    if (m_delegate)
        m_delegate->accountEditAvatarViewControllerDidCancel(this);
}
