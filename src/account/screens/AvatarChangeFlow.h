#pragma once
// Changing the avatar from a screen, as the password page, the profile page and the
// tablet Mine page do: the pick-and-crop road of PickCropFlow, the new picture going to
// `uploaded`. The phone form crops in LogoController and tells a missing camera or
// library in a tip; the tablet form crops in AccountEditAvatarViewController and tells
// it in the alert "错误提示".

#include "account/screens/AccountEditAvatarViewController.h"
#include "account/screens/LogoController.h"
#include "account/screens/PickCropFlow.h"

#include <functional>

class AvatarChangeFlow : public PickCropFlow, public LogoControllerDelegate, public AccountEditAvatarViewControllerDelegate {
    Q_OBJECT
public:
    enum class Form { Phone, Tablet };

    AvatarChangeFlow(platform::ViewController *screen, std::function<void(const QImage &)> uploaded, Form form = Form::Phone);

    void start() override;

    // The crop screen of the form; null while none is open.
    LogoController *logoController() const { return qobject_cast<LogoController *>(m_editor.data()); }
    AccountEditAvatarViewController *editAvatarController() const
    {
        return qobject_cast<AccountEditAvatarViewController *>(m_editor.data());
    }

    void logoControllerDidUpload(LogoController *controller, const QImage &image) override;
    void logoControllerDidCancel(LogoController *controller) override;
    void accountEditAvatarViewControllerDidUpload(AccountEditAvatarViewController *controller, const QImage &image) override;
    void accountEditAvatarViewControllerDidCancel(AccountEditAvatarViewController *controller) override;

protected:
    platform::ViewController *makeCropScreen(const platform::PickedMedia &media) override;
    void sourceMissing(const QString &message) override;

private:
    void editorUploaded(platform::ViewController *editor, const QImage &image);

    std::function<void(const QImage &)> m_uploaded;
    Form m_form;
    QPointer<platform::ViewController> m_editor;
};
