#pragma once
// The tablet's crop-and-upload screen: the picked picture, turned upright, in the crop
// editor 40 points inside the content area, between the bar's "上传" and "取消". "上传"
// draws the crop into the screen's upload size and sends it as a JPEG through the
// screen's upload under the HUD "正在上传..." (15 s); the HUD goes with the answer,
// which the screen reads. The avatar and the cover editors stand on it with their own
// title, frame, size and request; neither dismisses itself.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>

#include <optional>

class ApiResponse;
namespace platform {
class ImageCropView;
} // namespace platform

class TabletCropUploadViewController : public ZRBaseViewController {
    Q_OBJECT
public:
    static constexpr qreal kEditorInset = 40;
    static constexpr double kUploadHudSeconds = 15;
    static constexpr int kJpegQuality = 80;

    ~TabletCropUploadViewController() override;

    QImage image() const { return m_image; }
    // Before the screen shows: the picture as stored and how it must turn to stand upright.
    void setImage(const QImage &image, QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone);

    platform::ImageCropView *editorView() const { return m_editor; }
    platform::Button *uploadBtn() const { return navLeftBtn(); }
    platform::Button *cancelBtn() const { return navRightBtn(); }

    void onUploadBtnTap();
    virtual void onCancelBtnTap() = 0;

protected:
    struct Look {
        QString title;         // simplified; shown converted
        qreal cropAspectRatio; // the crop frame's width over its height
        QSize uploadSize;      // what the crop is drawn into before it goes
        QColor cropBorderColor;
        qreal initialCropSide = 0;    // a first crop that many points square in the middle; 0: the editor's own
        std::optional<QFont> barFont; // the bar buttons' font; none: the button's own
    };

    TabletCropUploadViewController(Look look, QObject *parent);

    // Sends the JPEG of the sized crop.
    virtual platform::reactive::Signal<ApiResponse> upload(const QByteArray &jpeg) = 0;
    // The service's answer to `upload` and the failure, the HUD already hidden.
    virtual void uploadAnswered(const ApiResponse &response, const QImage &picture) = 0;
    virtual void uploadFailed(const platform::reactive::Error &error, const QImage &picture) = 0;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    Look m_look;
    QImage m_image;
    QImageIOHandler::Transformations m_orientation = QImageIOHandler::TransformationNone;
    platform::ImageCropView *m_editor = nullptr;
    bool m_cropPlaced = false;
    platform::reactive::Disposable m_uploadDisposable;
};
