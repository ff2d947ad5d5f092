#pragma once
// Changing the avatar from a screen, as the password page and the profile page both
// do: the sheet "图片来源" (camera, library), the picture picker presented over the
// screen, the crop screen presented over the picker, and everything closed again once
// the crop screen has uploaded (the new picture goes to `uploaded`) or the picker is
// cancelled. Owned by the screen it serves.

#include "account/screens/LogoController.h"
#include "platform/ImagePickerController.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {
class AlertView;
class ViewController;
} // namespace platform

class AvatarChangeFlow : public QObject, public platform::ImagePickerControllerDelegate, public LogoControllerDelegate {
    Q_OBJECT
public:
    AvatarChangeFlow(platform::ViewController *screen, std::function<void(const QImage &)> uploaded);

    // Shows the picture source sheet over the screen.
    void start();
    // What choosing a button of the sheet does: 0 camera, 1 library, anything else nothing.
    void sourceChosen(int buttonIndex);

    platform::ImagePickerController *picker() const { return m_picker; }
    LogoController *logoController() const { return m_logo; }

    void imagePickerControllerDidFinishPicking(platform::ImagePickerController *picker,
                                               const platform::PickedMedia &media) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController *picker) override;
    void logoControllerDidUpload(LogoController *controller, const QImage &image) override;
    void logoControllerDidCancel(LogoController *controller) override;

private:
    void presentPicker(platform::ImagePickerController::SourceType source);

    QPointer<platform::ViewController> m_screen;
    std::function<void(const QImage &)> m_uploaded;
    QPointer<platform::ImagePickerController> m_picker;
    QPointer<LogoController> m_logo;
};
