#include "account/screens/PickCropFlow.h"

#include "platform/AlertView.h"
#include "platform/ImageCropView.h"
#include "platform/Log.h"
#include "platform/ViewController.h"

#include <QPainter>
#include <QTransform>

using platform::ImagePickerController;

PickCropFlow::PickCropFlow(platform::ViewController *screen, TextConversion text)
    : QObject(screen), m_screen(screen), m_text(std::move(text))
{
}

void PickCropFlow::start()
{
    auto *sheet = platform::AlertView::actionSheet(text(QStringLiteral("图片来源")), text(QStringLiteral("取消")),
                                                   text(QStringLiteral("拍照")), {text(QStringLiteral("图库"))});
    sheet->setHandler([guard = QPointer<PickCropFlow>(this)](platform::AlertView *, int index) {
        if (guard)
            guard->sourceChosen(index);
    });
    sheet->show();
}

void PickCropFlow::sourceChosen(int buttonIndex)
{
    Log::info(QStringLiteral("======actionSheet:%1").arg(buttonIndex));
    if (!m_screen)
        return;
    ImagePickerController::SourceType source;
    if (buttonIndex == 0) {
        if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera))
            return sourceMissing(QStringLiteral("你的设备不支持拍照"));
        source = ImagePickerController::SourceType::Camera;
    } else if (buttonIndex == 1) {
        if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::PhotoLibrary))
            return sourceMissing(QStringLiteral("你的设备不支持图库"));
        source = ImagePickerController::SourceType::PhotoLibrary;
    } else {
        return;
    }
    auto *picker = new ImagePickerController;
    picker->setSourceType(source);
    if (source == ImagePickerController::SourceType::Camera) {
        const bool front = ImagePickerController::isCameraDeviceAvailable(ImagePickerController::CameraDevice::Front);
        picker->setCameraDevice(front ? ImagePickerController::CameraDevice::Front
                                      : ImagePickerController::CameraDevice::Rear);
    }
    picker->setDelegate(this);
    m_picker = picker;
    m_screen->presentViewController(picker, true);
}

void PickCropFlow::sourceMissing(const QString &message)
{
    platform::AlertView::alert(QStringLiteral("错误提示"), text(message), QStringLiteral("确定"), {})->show();
}

void PickCropFlow::imagePickerControllerDidFinishPicking(ImagePickerController *picker, const platform::PickedMedia &media)
{
    picker->presentViewController(makeCropScreen(media), true);
}

void PickCropFlow::imagePickerControllerDidCancel(ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

void PickCropFlow::closeAfterUpload(platform::ViewController *cropScreen)
{
    QPointer<ImagePickerController> picker = m_picker;
    cropScreen->dismissViewController(false, [picker] {
        if (picker)
            picker->dismissViewController(true);
    });
}

QImage PickCropFlow::fixOrientation(const QImage &image, QImageIOHandler::Transformations orientation)
{
    if (image.isNull() || orientation == QImageIOHandler::TransformationNone)
        return image;
    QTransform transform;
    if (orientation & QImageIOHandler::TransformationRotate90)
        transform.rotate(90);
    QImage upright = image;
    if (orientation & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip))
        upright = upright.mirrored(orientation & QImageIOHandler::TransformationMirror,
                                   orientation & QImageIOHandler::TransformationFlip);
    return transform.isIdentity() ? upright : upright.transformed(transform);
}

QImage PickCropFlow::resizeImage(const QImage &image, const QSize &size)
{
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(Qt::white);
    QPainter painter(&resized);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(), QSizeF(size)), image);
    return resized;
}

platform::ImageCropView *PickCropFlow::cropEditor(platform::View *parent, const QRectF &frame, qreal aspectRatio,
                                                  const QColor &border, const QImage &upright)
{
    auto *editor = new platform::ImageCropView(frame, parent);
    editor->setCropAspectRatio(aspectRatio);
    editor->setCropBorderWidth(3);
    editor->setCropBorderColor(border);
    editor->setImage(upright);
    return editor;
}

QImage PickCropFlow::croppedForUpload(const platform::ImageCropView *editor, const QImage &image,
                                      QImageIOHandler::Transformations orientation, const QSize &size)
{
    const QImage cropped = editor ? editor->output() : fixOrientation(image, orientation);
    return cropped.isNull() ? QImage() : resizeImage(cropped, size);
}
