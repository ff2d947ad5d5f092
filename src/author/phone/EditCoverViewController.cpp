#include "author/phone/EditCoverViewController.h"

#include "account/screens/AccountScreenKit.h"
#include "account/screens/LogoController.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/AuthorWorkspaceRequests.h"
#include "foundation/screens/HudTips.h"
#include "platform/ImageCropView.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/Log.h"

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

EditCoverViewController::EditCoverViewController(QObject *parent) : platform::ViewController(parent) {}

EditCoverViewController::~EditCoverViewController() = default;

void EditCoverViewController::setImage(const QImage &image, QImageIOHandler::Transformations orientation)
{
    m_image = image;
    m_orientation = orientation;
    if (m_editor)
        m_editor->setImage(fixOrientation(m_image, m_orientation));
}

// The avatar screen turns and scales its pictures the same way.
QImage EditCoverViewController::fixOrientation(const QImage &image, QImageIOHandler::Transformations orientation)
{
    return LogoController::fixOrientation(image, orientation);
}

QImage EditCoverViewController::resizeImage(const QImage &image, const QSize &size)
{
    return LogoController::resizeImage(image, size);
}

void EditCoverViewController::viewDidLoad()
{
    platform::View *root = view();
    const QSizeF screen = platform::Screen::mainBounds().size();
    root->setBackgroundColor(QColor(240, 240, 240));
    auto *strip = new platform::View(QRectF(0, 0, screen.width(), 20), root);
    strip->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_sbg.png"))));
    m_editor = new platform::ImageCropView(QRectF(0, 20, screen.width(), screen.height() - 80), root);
    m_editor->setCropAspectRatio(0.8);
    m_editor->setCropBorderWidth(3);
    m_editor->setCropBorderColor(QColor(255, 140, 0));
    m_editor->setImage(fixOrientation(m_image, m_orientation));

    const qreal b = screen.height() - 50;
    auto buttonArea = [&](qreal x, const QString &title, void (EditCoverViewController::*action)()) {
        auto *area = new platform::ImageView(root);
        area->setFrame(QRectF(x, b, 130, 40));
        area->setImage(platform::imageNamed(QStringLiteral("cmn_btn_bg.png")));
        QFont font;
        font.setPixelSize(17);
        // Tall enough for Chinese glyphs at 17 pixels.
        platform::Label *label = makeLabel(area, QRectF(29.5, 8, 71, 24), localString(title), font,
                                           QColor::fromRgbF(0.2, 0.2, 0.2));
        label->setTextAlignment(Qt::AlignCenter);
        label->setUserInteractionEnabled(true);
        label->addGestureRecognizer(
            new platform::TapGestureRecognizer([this, action](auto *) { (this->*action)(); }, label));
        return label;
    };
    m_uploadLabel = buttonArea(10, QStringLiteral("上  传"), &EditCoverViewController::onUploadBtnTap);
    m_cancelLabel = buttonArea(180, QStringLiteral("取  消"), &EditCoverViewController::onCancelBtnTap);
}

void EditCoverViewController::onUploadBtnTap()
{
    const QImage cropped = m_editor ? m_editor->output() : fixOrientation(m_image, m_orientation);
    if (cropped.isNull())
        return;
    const QImage cover = resizeImage(cropped, QSize(kCoverWidth, kCoverHeight));
    Hud::hud_showMessage(this, localString(QStringLiteral("正在上传...")));
    if (!m_novelCoverPutClient) {
        m_novelCoverPutClient = std::make_unique<NovelCoverPutClient>();
        m_novelCoverPutClient->setDelegate(this);
    }
    m_uploadImage = cover;
    m_novelCoverPutClient->updateConver(cover, m_authorNovelId);
}

void EditCoverViewController::onCancelBtnTap()
{
    if (m_delegate)
        m_delegate->editCoverViewControllerDidCancel(this);
}

void EditCoverViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_novelCoverPutClient.get())
        return;
    Hud::hud_hide(this);
    if (response.responseType != HttpClientResponse::Network) {
        const QString message = statusMessage(response);
        Hud::hud_showTips(this,
                          message.isEmpty() ? localString(QStringLiteral("上传封面失败,请稍候再试")) : message, 1.0);
        return;
    }
    const QVariant address =
        response.responseObject.toMap().value(QStringLiteral("data")).toMap().value(QStringLiteral("cover"));
    const QString url = address.typeId() == QMetaType::QString ? address.toString() : QString();
    Log::info(QStringLiteral("cover of novel %1 uploaded").arg(m_authorNovelId));
    if (m_delegate)
        m_delegate->editCoverViewControllerDidUpload(this, m_uploadImage, url);
}
