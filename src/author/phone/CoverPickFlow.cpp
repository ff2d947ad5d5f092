#include "author/phone/CoverPickFlow.h"

#include "author/phone/AuthorLook.h"
#include "foundation/screens/HudTips.h"
#include "shell/LocaleService.h"

CoverPickFlow::CoverPickFlow(platform::ViewController *screen, Uploaded uploaded)
    : PickCropFlow(screen, localText), m_uploaded(std::move(uploaded))
{
}

void CoverPickFlow::sourceMissing(const QString &message)
{
    UIViewControllerHudTips::hud_showTips(screen(), text(message), 1.0);
}

platform::ViewController *CoverPickFlow::makeCropScreen(const platform::PickedMedia &media)
{
    auto *crop = new EditCoverViewController;
    crop->setImage(media.originalImage, media.orientation);
    crop->setDelegate(this);
    crop->setAuthorNovelId(m_novelId);
    return crop;
}

void CoverPickFlow::editCoverViewControllerDidUpload(EditCoverViewController *controller, const QImage &image,
                                                     const QString &url)
{
    if (m_uploaded)
        m_uploaded(image, url);
    closeAfterUpload(controller);
    UIViewControllerHudTips::hud_showSlowTips(screen(), localText(QStringLiteral("上传成功，等待审核")));
}

void CoverPickFlow::editCoverViewControllerDidCancel(EditCoverViewController *controller)
{
    controller->dismissViewController(true);
}
