#pragma once
// The phone's crop-and-upload screen: the picked picture, turned upright, in the crop
// editor under a 20-point strip, with "上  传" and "取  消" below. "上  传" draws the
// crop into the screen's upload size and hands it to the screen's upload under the
// HUD "正在上传..."; the answer of that upload hides the HUD, and a failure shows the
// service's message (or the screen's own text) in a tip. The avatar and the cover
// screens stand on it with their own frame, size, request and delegate.

#include "data/api/HttpClientProtocol.h"
#include "platform/ViewController.h"

#include <QImage>
#include <QImageIOHandler>
#include <QSize>

namespace platform {
class ImageCropView;
class Label;
} // namespace platform

class CropUploadViewController : public platform::ViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    ~CropUploadViewController() override;

    QImage image() const { return m_image; }
    // Before the screen shows: the picture as stored and how it must turn to stand upright.
    void setImage(const QImage &image, QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone);

    platform::Label *uploadLabel() const { return m_uploadLabel; }
    platform::Label *cancelLabel() const { return m_cancelLabel; }

    void onUploadBtnTap();
    virtual void onCancelBtnTap() = 0;

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    // `cropAspectRatio`: the crop frame's width over its height; `uploadSize`: what the
    // crop is drawn into before it goes.
    CropUploadViewController(qreal cropAspectRatio, const QSize &uploadSize, QObject *parent);

    platform::ImageCropView *cropView() const { return m_editor; }
    // Where the cancel button starts on a screen that wide.
    virtual qreal cancelButtonX(qreal screenWidth) const = 0;
    // Sends the sized crop.
    virtual void upload(const QImage &picture) = 0;
    // The request `upload` sends; answers of any other are not the screen's.
    virtual BaseHttpClient *uploadClient() const = 0;
    // The upload failed; `message` is the service's, empty when it gave none.
    virtual void uploadFailed(const QString &message) = 0;
    virtual void uploaded(const HttpClientResponse &response) = 0;

    void viewDidLoad() override;

private:
    qreal m_cropAspectRatio;
    QSize m_uploadSize;
    QImage m_image;
    QImageIOHandler::Transformations m_orientation = QImageIOHandler::TransformationNone;
    platform::ImageCropView *m_editor = nullptr;
    platform::Label *m_uploadLabel = nullptr;
    platform::Label *m_cancelLabel = nullptr;
};
