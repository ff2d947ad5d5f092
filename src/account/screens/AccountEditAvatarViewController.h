#pragma once
// The tablet's avatar crop screen "选选头像图片": the picked picture, turned upright, in
// the crop editor with a square frame between the bar's "上传" and "取消". The upload
// sends the crop at 120 x 120 as the account's avatar; once the service takes it, the
// new address goes into the signed-in account and "AccountLoginOrLogoutNoitfication"
// tells the account pages to show it, then the delegate hears of the picture. A
// failure stays on the screen for another try. The presenter dismisses the screen.

#include "account/screens/TabletCropUploadViewController.h"

class AccountEditAvatarViewController;

class AccountEditAvatarViewControllerDelegate {
public:
    virtual ~AccountEditAvatarViewControllerDelegate() = default;
    virtual void accountEditAvatarViewControllerDidUpload(AccountEditAvatarViewController *controller, const QImage &image) = 0;
    virtual void accountEditAvatarViewControllerDidCancel(AccountEditAvatarViewController *controller) = 0;
};

class AccountEditAvatarViewController : public TabletCropUploadViewController {
    Q_OBJECT
public:
    static constexpr int kAvatarSide = 120;
    static constexpr qreal kInitialCrop = 50;

    explicit AccountEditAvatarViewController(QObject *parent = nullptr);
    ~AccountEditAvatarViewController() override;

    // Not owned; cleared when the screen goes.
    void setDelegate(AccountEditAvatarViewControllerDelegate *delegate) { m_delegate = delegate; }

    platform::ImageCropView *simpleImageEditorView() const { return editorView(); }

    void onCancelBtnTap() override;

protected:
    platform::reactive::Signal<ApiResponse> upload(const QByteArray &jpeg) override;
    void uploadAnswered(const ApiResponse &response, const QImage &picture) override;
    void uploadFailed(const platform::reactive::Error &error, const QImage &picture) override;

private:
    // The service took the picture: the account and the pages that show it follow.
    void uploaded(const ApiResponse &response, const QImage &avatar);

    AccountEditAvatarViewControllerDelegate *m_delegate = nullptr;
};
