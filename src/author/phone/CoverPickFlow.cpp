#include "author/phone/CoverPickFlow.h"

#include "author/phone/AuthorLook.h"
#include "foundation/screens/HudTips.h"
#include "platform/AlertView.h"
#include "shell/Log.h"

using platform::ImagePickerController;

CoverPickFlow::CoverPickFlow(platform::ViewController *screen, Uploaded uploaded)
    : QObject(screen), m_screen(screen), m_uploaded(std::move(uploaded))
{
}

void CoverPickFlow::start()
{
    auto *sheet = platform::AlertView::actionSheet(AuthorLook::text(QStringLiteral("图片来源")),
                                                   AuthorLook::text(QStringLiteral("取消")),
                                                   AuthorLook::text(QStringLiteral("拍照")),
                                                   {AuthorLook::text(QStringLiteral("图库"))});
    sheet->setHandler([self = QPointer<CoverPickFlow>(this)](platform::AlertView *, int index) {
        if (self)
            self->sourceChosen(index);
    });
    sheet->show();
}

void CoverPickFlow::sourceChosen(int buttonIndex)
{
    Log::info(QStringLiteral("======actionSheet:%1").arg(buttonIndex));
    ImagePickerController::SourceType source;
    if (buttonIndex == 0) {
        if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera)) {
            UIViewControllerHudTips::hud_showTips(m_screen, AuthorLook::text(QStringLiteral("你的设备不支持拍照")), 1.0);
            return;
        }
        source = ImagePickerController::SourceType::Camera;
    } else if (buttonIndex == 1) {
        if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::PhotoLibrary)) {
            UIViewControllerHudTips::hud_showTips(m_screen, AuthorLook::text(QStringLiteral("你的设备不支持图库")), 1.0);
            return;
        }
        source = ImagePickerController::SourceType::PhotoLibrary;
    } else {
        return;
    }
    auto *picker = new ImagePickerController;
    picker->setSourceType(source);
    if (source == ImagePickerController::SourceType::Camera) {
        const bool front = ImagePickerController::isCameraDeviceAvailable(ImagePickerController::CameraDevice::Front);
        picker->setCameraDevice(front ? ImagePickerController::CameraDevice::Front : ImagePickerController::CameraDevice::Rear);
    }
    picker->setDelegate(this);
    m_picker = picker;
    m_screen->presentViewController(picker, true);
}

void CoverPickFlow::imagePickerControllerDidFinishPicking(ImagePickerController *picker, const platform::PickedMedia &media)
{
    auto *crop = new EditCoverViewController;
    crop->setImage(media.originalImage, media.orientation);
    crop->setDelegate(this);
    crop->setAuthorNovelId(m_novelId);
    picker->presentViewController(crop, true);
}

void CoverPickFlow::imagePickerControllerDidCancel(ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

void CoverPickFlow::editCoverViewControllerDidUpload(EditCoverViewController *controller, const QImage &image,
                                                     const QString &url)
{
    if (m_uploaded)
        m_uploaded(image, url);
    QPointer<ImagePickerController> picker = m_picker;
    controller->dismissViewController(false, [picker] {
        if (picker)
            picker->dismissViewController(true);
    });
    UIViewControllerHudTips::hud_showSlowTips(m_screen, AuthorLook::text(QStringLiteral("上传成功，等待审核")));
}

void CoverPickFlow::editCoverViewControllerDidCancel(EditCoverViewController *controller)
{
    controller->dismissViewController(true);
}
