#pragma once
// Changing the avatar from a screen, as the password page, the profile page and the
// tablet Mine page do: the sheet "图片来源" (camera, library), the picture picker
// presented over the screen, the crop screen presented over the picker, and everything
// closed again once the crop screen has uploaded (the new picture goes to `uploaded`)
// or the picker is cancelled. The phone form crops in LogoController and tells a
// missing camera or library in a tip; the tablet form crops in
// AccountEditAvatarViewController and tells it in the alert "错误提示". Owned by the
// screen it serves.

#include "account/screens/AccountEditAvatarViewController.h"
#include "account/screens/LogoController.h"
#include "platform/ImagePickerController.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {
class AlertView;
class ViewController;
} // namespace platform

class AvatarChangeFlow : public QObject,
                         public platform::ImagePickerControllerDelegate,
                         public LogoControllerDelegate,
                         public AccountEditAvatarViewControllerDelegate {
    Q_OBJECT
public:
    enum class Form { Phone, Tablet };

    AvatarChangeFlow(platform::ViewController *screen, std::function<void(const QImage &)> uploaded,
                     Form form = Form::Phone);

    // Shows the picture source sheet over the screen.
    void start();
    // What choosing a button of the sheet does: 0 camera, 1 library, anything else nothing.
    void sourceChosen(int buttonIndex);

    platform::ImagePickerController *picker() const { return m_picker; }
    // The crop screen of the form; null while none is open.
    LogoController *logoController() const { return qobject_cast<LogoController *>(m_editor.data()); }
    AccountEditAvatarViewController *editAvatarController() const
    {
        return qobject_cast<AccountEditAvatarViewController *>(m_editor.data());
    }

    void imagePickerControllerDidFinishPicking(platform::ImagePickerController *picker,
                                               const platform::PickedMedia &media) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController *picker) override;
    void logoControllerDidUpload(LogoController *controller, const QImage &image) override;
    void logoControllerDidCancel(LogoController *controller) override;
    void accountEditAvatarViewControllerDidUpload(AccountEditAvatarViewController *controller,
                                                  const QImage &image) override;
    void accountEditAvatarViewControllerDidCancel(AccountEditAvatarViewController *controller) override;

private:
    void presentPicker(platform::ImagePickerController::SourceType source);
    void sourceMissing(const QString &message);
    void editorUploaded(platform::ViewController *editor, const QImage &image);

    QPointer<platform::ViewController> m_screen;
    std::function<void(const QImage &)> m_uploaded;
    QPointer<platform::ImagePickerController> m_picker;
    Form m_form;
    QPointer<platform::ViewController> m_editor;
};
