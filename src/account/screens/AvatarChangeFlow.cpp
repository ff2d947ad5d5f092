/*
 * Adapts the shared pick-and-crop flow to avatars by choosing the crop screen and the way a
 * missing source is told. makeCropScreen builds the editor and makes this flow its delegate, so
 * the flow must live as long as the editor can still call back. Uploads from either editor meet in
 * editorUploaded, while a cancel just dismisses the editor and reports nothing.
 */
#include "account/screens/AvatarChangeFlow.h"

#include "foundation/screens/HudTips.h"
#include "platform/Log.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

AvatarChangeFlow::AvatarChangeFlow(platform::ViewController *screen, std::function<void(const QImage &)> uploaded, Form form)
    : PickCropFlow(screen, localText), m_uploaded(std::move(uploaded)), m_form(form)
{
}

void AvatarChangeFlow::start()
{
    Log::info(QStringLiteral("---- on logo tap ...."));
    PickCropFlow::start();
}

void AvatarChangeFlow::sourceMissing(const QString &message)
{
    // The tablet form leaves the message to the base as it came; the phone form passes it through
    // text() before showing the tip.
    if (m_form == Form::Tablet)
        return PickCropFlow::sourceMissing(message);
    UIViewControllerHudTips::hud_showNormalTips(screen(), text(message));
}

platform::ViewController *AvatarChangeFlow::makeCropScreen(const platform::PickedMedia &media)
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
    return m_editor;
}

void AvatarChangeFlow::editorUploaded(platform::ViewController *editor, const QImage &image)
{
    // The callback may be empty, and calling an empty std::function throws. It gets the picture
    // before the editor is closed.
    if (m_uploaded)
        m_uploaded(image);
    closeAfterUpload(editor);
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
