/*
 * Runs the crop and upload steps that are common to its subclasses, which supply the request and
 * the reactions to its outcome. A tap on the upload label crops the picture, shows the HUD and
 * calls upload; the answer comes back through httpClient, which sorts it into uploadFailed or
 * uploaded. For that to work, the subclass must make this object the delegate of the client that
 * uploadClient returns.
 */
#include "account/screens/CropUploadViewController.h"

#include "account/screens/PickCropFlow.h"
#include "data/api/HttpClientResponse.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Palette.h"
#include "platform/ImageCropView.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

CropUploadViewController::CropUploadViewController(qreal cropAspectRatio, const QSize &uploadSize, QObject *parent)
    : platform::ViewController(parent), m_cropAspectRatio(cropAspectRatio), m_uploadSize(uploadSize)
{
}

CropUploadViewController::~CropUploadViewController() = default;

void CropUploadViewController::setImage(const QImage &image, QImageIOHandler::Transformations orientation)
{
    m_image = image;
    m_orientation = orientation;
    // Before viewDidLoad there is no editor, so the picture only waits in the fields and
    // viewDidLoad takes it from there. Later calls replace the picture in the open editor.
    if (m_editor)
        m_editor->setImage(PickCropFlow::fixOrientation(m_image, m_orientation));
}

void CropUploadViewController::viewDidLoad()
{
    platform::View *root = view();
    const QSizeF screen = platform::Screen::mainBounds().size();
    root->setBackgroundColor(Palette::screenGrey);
    auto *strip = new platform::View(QRectF(0, 0, screen.width(), 20), root);
    strip->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_sbg.png"))));
    m_editor = PickCropFlow::cropEditor(root, QRectF(0, 20, screen.width(), screen.height() - 80), m_cropAspectRatio,
                                        QColor(255, 140, 0), PickCropFlow::fixOrientation(m_image, m_orientation));

    // On a screen 568 high the editor covers 20 to 508 and the buttons 518 to 558, which leaves a
    // gap of 10 above and below them.
    const qreal b = screen.height() - 50;
    auto buttonArea = [&](qreal x, const QString &title, void (CropUploadViewController::*action)()) {
        auto *area = new platform::ImageView(root);
        area->setFrame(QRectF(x, b, 130, 40));
        area->setImage(platform::imageNamed(QStringLiteral("cmn_btn_bg.png")));
        // An image view lets no tap through to what it holds; the label in it is the button.
        area->setUserInteractionEnabled(true);
        QFont font;
        font.setPixelSize(17);
        // Tall enough for Chinese glyphs at 17 pixels.
        platform::Label *label = makeLabel(area, QRectF(29.5, 8, 71, 24), localText(title), font,
                                           QColor::fromRgbF(0.2, 0.2, 0.2));
        label->setTextAlignment(Qt::AlignCenter);
        label->setUserInteractionEnabled(true);
        // The call goes through a member pointer, so the pure virtual onCancelBtnTap still reaches
        // the subclass's version.
        label->addGestureRecognizer(new platform::TapGestureRecognizer([this, action](auto *) { (this->*action)(); }, label));
        return label;
    };
    m_uploadLabel = buttonArea(10, QStringLiteral("上  传"), &CropUploadViewController::onUploadBtnTap);
    m_cancelLabel = buttonArea(cancelButtonX(screen.width()), QStringLiteral("取  消"),
                               &CropUploadViewController::onCancelBtnTap);
}

void CropUploadViewController::onUploadBtnTap()
{
    const QImage sized = PickCropFlow::croppedForUpload(m_editor, m_image, m_orientation, m_uploadSize);
    // A null crop ends the tap before the HUD appears; no answer would come to hide it.
    if (sized.isNull())
        return;
    Hud::hud_showMessage(this, localText(QStringLiteral("正在上传...")));
    upload(sized);
}

void CropUploadViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != uploadClient())
        return;
    // The HUD goes before either outcome is handled, so that a failure tip is not shown together
    // with it.
    Hud::hud_hide(this);
    if (!response.accepted(AnswerRule::NetworkEnvelope)) {
        uploadFailed(statusMessage(response));
        return;
    }
    uploaded(response);
}
