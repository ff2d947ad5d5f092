#include "account/screens/AvatarChangeFlow.h"

#include "account/screens/AccountScreenKit.h"
#include "foundation/screens/HudTips.h"
#include "platform/AlertView.h"
#include "shell/Log.h"

using namespace AccountScreenKit;
using platform::ImagePickerController;

AvatarChangeFlow::AvatarChangeFlow(platform::ViewController *screen, std::function<void(const QImage &)> uploaded,
                                   Form form)
    : QObject(screen), m_screen(screen), m_uploaded(std::move(uploaded)), m_form(form)
{
}

void AvatarChangeFlow::start()
{
    Log::info(QStringLiteral("---- on logo tap ...."));
    auto *sheet = platform::AlertView::actionSheet(localString(QStringLiteral("图片来源")),
                                                   localString(QStringLiteral("取消")),
                                                   localString(QStringLiteral("拍照")),
                                                   {localString(QStringLiteral("图库"))});
    sheet->setHandler([guard = QPointer<AvatarChangeFlow>(this)](platform::AlertView *, int index) {
        if (guard)
            guard->sourceChosen(index);
    });
    sheet->show();
}

void AvatarChangeFlow::sourceChosen(int buttonIndex)
{
    if (!m_screen)
        return;
    if (buttonIndex == 0) {
        if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera))
            return sourceMissing(QStringLiteral("你的设备不支持拍照"));
        presentPicker(ImagePickerController::SourceType::Camera);
    } else if (buttonIndex == 1) {
        if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::PhotoLibrary))
            return sourceMissing(QStringLiteral("你的设备不支持图库"));
        presentPicker(ImagePickerController::SourceType::PhotoLibrary);
    }
}

void AvatarChangeFlow::sourceMissing(const QString &message)
{
    if (m_form == Form::Phone) {
        UIViewControllerHudTips::hud_showNormalTips(m_screen, localString(message));
        return;
    }
    platform::AlertView::alert(QStringLiteral("错误提示"), localString(message), QStringLiteral("确定"), {})->show();
}

void AvatarChangeFlow::presentPicker(ImagePickerController::SourceType source)
{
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

void AvatarChangeFlow::imagePickerControllerDidFinishPicking(ImagePickerController *picker,
                                                             const platform::PickedMedia &media)
{
    Log::info(QStringLiteral("===========didFinishPickingMediaWithInfo:%1").arg(media.path));
    if (m_form == Form::Phone) {
        auto *logo = new LogoController;
        logo->setImage(media.originalImage, media.orientation);
        logo->setDelegate(this);
        m_editor = logo;
    } else {
        auto *editor = new AccountEditAvatarViewController;
        editor->setImage(media.originalImage, media.orientation);
        editor->setDelegate(this);
        m_editor = editor;
    }
    picker->presentViewController(m_editor, true);
}

void AvatarChangeFlow::imagePickerControllerDidCancel(ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

void AvatarChangeFlow::editorUploaded(platform::ViewController *editor, const QImage &image)
{
    if (m_uploaded)
        m_uploaded(image);
    QPointer<ImagePickerController> picker = m_picker;
    editor->dismissViewController(false, [picker] {
        if (picker)
            picker->dismissViewController(true);
    });
}

void AvatarChangeFlow::logoControllerDidUpload(LogoController *controller, const QImage &image)
{
    editorUploaded(controller, image);
}

void AvatarChangeFlow::logoControllerDidCancel(LogoController *controller)
{
    controller->dismissViewController(true);
}

void AvatarChangeFlow::accountEditAvatarViewControllerDidUpload(AccountEditAvatarViewController *controller,
                                                                const QImage &image)
{
    editorUploaded(controller, image);
}

void AvatarChangeFlow::accountEditAvatarViewControllerDidCancel(AccountEditAvatarViewController *controller)
{
    controller->dismissViewController(true);
}
