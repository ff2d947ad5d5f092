#pragma once
// The tablet's avatar crop screen "选选头像图片": the picked picture, turned upright, in
// the crop editor with a square frame between the bar's "上传" and "取消". The upload
// sends the crop at 120 x 120 as the account's avatar; once the service takes it, the
// new address goes into the signed-in account and "AccountLoginOrLogoutNoitfication"
// tells the account pages to show it, then the delegate hears of the picture. A
// failure stays on the screen for another try. The presenter dismisses the screen.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/reactive/Disposable.h"

#include <QImage>
#include <QImageIOHandler>

class AccountEditAvatarViewController;
class ApiResponse;
namespace platform {
class ImageCropView;
} // namespace platform

class AccountEditAvatarViewControllerDelegate {
public:
    virtual ~AccountEditAvatarViewControllerDelegate() = default;
    virtual void accountEditAvatarViewControllerDidUpload(AccountEditAvatarViewController *controller,
                                                          const QImage &image) = 0;
    virtual void accountEditAvatarViewControllerDidCancel(AccountEditAvatarViewController *controller) = 0;
};

class AccountEditAvatarViewController : public ZRBaseViewController {
    Q_OBJECT
public:
    static constexpr int kAvatarSide = 120;
    static constexpr qreal kEditorInset = 40;
    static constexpr qreal kInitialCrop = 50;
    static constexpr double kUploadHudSeconds = 15;

    explicit AccountEditAvatarViewController(QObject *parent = nullptr);
    ~AccountEditAvatarViewController() override;

    QImage image() const { return m_image; }
    // Before the screen shows: the picture as stored and how it must turn to stand upright.
    void setImage(const QImage &image,
                  QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone);
    // Not owned; cleared when the screen goes.
    void setDelegate(AccountEditAvatarViewControllerDelegate *delegate) { m_delegate = delegate; }

    platform::ImageCropView *simpleImageEditorView() const { return m_editor; }
    platform::Button *uploadBtn() const { return navLeftBtn(); }
    platform::Button *cancelBtn() const { return navRightBtn(); }

    void onUploadBtnTap();
    void onCancelBtnTap();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    // The service took the picture: the account and the pages that show it follow.
    void uploaded(const ApiResponse &response, const QImage &avatar);

    QImage m_image;
    QImageIOHandler::Transformations m_orientation = QImageIOHandler::TransformationNone;
    AccountEditAvatarViewControllerDelegate *m_delegate = nullptr;
    platform::ImageCropView *m_editor = nullptr;
    bool m_cropPlaced = false;
    platform::reactive::Disposable m_putUserAvatarToServerDisposable;
};
