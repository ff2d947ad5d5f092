#pragma once
// The phone's avatar crop screen: the picked picture, turned upright, in the crop
// editor with a square frame; "上  传" scales the crop to 120 x 120, uploads it as the
// account's avatar (a JPEG file part "logo") and, on success, stores the new avatar
// address in the signed-in account before telling the delegate. The presenter
// dismisses the screen.

#include "account/screens/CropUploadViewController.h"

#include <memory>

class LogoController;
class UpdateAvatarPutClient;

class LogoControllerDelegate {
public:
    virtual ~LogoControllerDelegate() = default;
    virtual void logoControllerDidUpload(LogoController *controller, const QImage &image)
    {
        Q_UNUSED(controller)
        Q_UNUSED(image)
    }
    virtual void logoControllerDidCancel(LogoController *controller) { Q_UNUSED(controller) }
};

class LogoController : public CropUploadViewController {
    Q_OBJECT
public:
    static constexpr int kAvatarSide = 120;

    explicit LogoController(QObject *parent = nullptr);
    ~LogoController() override;

    LogoControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(LogoControllerDelegate *delegate) { m_delegate = delegate; }

    platform::ImageCropView *simpleImageEditorView() const { return cropView(); }

    void onCancelBtnTap() override;

protected:
    qreal cancelButtonX(qreal screenWidth) const override { return screenWidth - 140; }
    void upload(const QImage &picture) override;
    BaseHttpClient *uploadClient() const override;
    void uploadFailed(const QString &message) override;
    void uploaded(const HttpClientResponse &response) override;

private:
    LogoControllerDelegate *m_delegate = nullptr;
    std::unique_ptr<UpdateAvatarPutClient> m_userUpdateAvatarClient;
};
