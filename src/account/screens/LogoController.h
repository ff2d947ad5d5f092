#pragma once
// The phone's avatar crop screen: the picked picture, turned upright, in the crop
// editor with a square frame; "上  传" scales the crop to 120 x 120, uploads it as the
// account's avatar (a JPEG file part "logo") and, on success, stores the new avatar
// address in the signed-in account before telling the delegate. The presenter
// dismisses the screen.

#include "data/api/HttpClientProtocol.h"
#include "platform/ViewController.h"

#include <QImage>
#include <QImageIOHandler>

#include <memory>

class LogoController;
class UpdateAvatarPutClient;
namespace platform {
class ImageCropView;
class Label;
} // namespace platform

class LogoControllerDelegate {
public:
    virtual ~LogoControllerDelegate() = default;
    virtual void logoControllerDidUpload(LogoController *controller, const QImage &image) { Q_UNUSED(controller) Q_UNUSED(image) }
    virtual void logoControllerDidCancel(LogoController *controller) { Q_UNUSED(controller) }
};

class LogoController : public platform::ViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    static constexpr int kAvatarSide = 120;

    explicit LogoController(QObject *parent = nullptr);
    ~LogoController() override;

    QImage image() const { return m_image; }
    // Before the screen shows: the picture as stored and how it must turn to stand upright.
    void setImage(const QImage &image,
                  QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone);
    LogoControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(LogoControllerDelegate *delegate) { m_delegate = delegate; }

    platform::ImageCropView *simpleImageEditorView() const { return m_editor; }
    platform::Label *uploadLabel() const { return m_uploadLabel; }
    platform::Label *cancelLabel() const { return m_cancelLabel; }

    void onUploadBtnTap();
    void onCancelBtnTap();

    // The picture redrawn upright; unchanged when it is null or already upright.
    static QImage fixOrientation(const QImage &image, QImageIOHandler::Transformations orientation);
    static QImage resizeImage(const QImage &image, const QSize &size);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;

private:
    QImage m_image;
    QImageIOHandler::Transformations m_orientation = QImageIOHandler::TransformationNone;
    LogoControllerDelegate *m_delegate = nullptr;
    std::unique_ptr<UpdateAvatarPutClient> m_userUpdateAvatarClient;
    platform::ImageCropView *m_editor = nullptr;
    platform::Label *m_uploadLabel = nullptr;
    platform::Label *m_cancelLabel = nullptr;
};
