#include "account/screens/LogoController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/AccountScreenKit.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiLogger.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"
#include "foundation/screens/HudTips.h"
#include "platform/ImageCropView.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/Log.h"

#include <QPainter>
#include <QTransform>

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

LogoController::LogoController(QObject *parent) : platform::ViewController(parent) {}

LogoController::~LogoController() = default;

void LogoController::setImage(const QImage &image, QImageIOHandler::Transformations orientation)
{
    m_image = image;
    m_orientation = orientation;
    if (m_editor)
        m_editor->setImage(fixOrientation(m_image, m_orientation));
}

QImage LogoController::fixOrientation(const QImage &image, QImageIOHandler::Transformations orientation)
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

QImage LogoController::resizeImage(const QImage &image, const QSize &size)
{
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(Qt::white);
    QPainter painter(&resized);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(), QSizeF(size)), image);
    return resized;
}

void LogoController::viewDidLoad()
{
    platform::View *root = view();
    const QSizeF screen = platform::Screen::mainBounds().size();
    root->setBackgroundColor(QColor(240, 240, 240));
    auto *strip = new platform::View(QRectF(0, 0, screen.width(), 20), root);
    strip->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_sbg.png"))));
    m_editor = new platform::ImageCropView(QRectF(0, 20, screen.width(), screen.height() - 80), root);
    m_editor->setCropAspectRatio(1);
    m_editor->setCropBorderWidth(3);
    m_editor->setCropBorderColor(QColor(255, 140, 0));
    m_editor->setImage(fixOrientation(m_image, m_orientation));

    const qreal b = screen.height() - 50;
    auto buttonArea = [&](qreal x, const QString &title, void (LogoController::*action)()) {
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
        label->addGestureRecognizer(new platform::TapGestureRecognizer([this, action](auto *) { (this->*action)(); },
                                                                       label));
        return label;
    };
    m_uploadLabel = buttonArea(10, QStringLiteral("上  传"), &LogoController::onUploadBtnTap);
    m_cancelLabel = buttonArea(screen.width() - 140, QStringLiteral("取  消"), &LogoController::onCancelBtnTap);
}

void LogoController::onUploadBtnTap()
{
    const QImage cropped = m_editor ? m_editor->output() : fixOrientation(m_image, m_orientation);
    if (cropped.isNull())
        return;
    const QImage avatar = resizeImage(cropped, QSize(kAvatarSide, kAvatarSide));
    Hud::hud_showMessage(this, localString(QStringLiteral("正在上传...")));
    if (!m_userUpdateAvatarClient) {
        m_userUpdateAvatarClient = std::make_unique<UpdateAvatarPutClient>();
        m_userUpdateAvatarClient->setDelegate(this);
    }
    m_userUpdateAvatarClient->setAvatar(avatar);
    m_userUpdateAvatarClient->updateAvatar(avatar);
}

void LogoController::onCancelBtnTap()
{
    if (m_delegate)
        m_delegate->logoControllerDidCancel(this);
}

void LogoController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_userUpdateAvatarClient.get())
        return;
    Hud::hud_hide(this);
    if (response.responseType != HttpClientResponse::Network) {
        const QString message = statusMessage(response);
        Hud::hud_showNormalTips(this, message.isEmpty() ? localString(QStringLiteral("上传头像失败,请稍候再试"))
                                                        : message);
        return;
    }
    Log::info(QStringLiteral("---- %1").arg(ApiLogger::redactedText(response.responseObject)));
    const QVariant address = response.responseObject.toMap().value(QStringLiteral("data")).toMap().value(
        QStringLiteral("avatar"));
    const std::shared_ptr<Account> account = AccountService::currentAccount();
    if (account && address.typeId() == QMetaType::QString) {
        Account changed = *account;
        changed.avatar = address.toString();
        AccountService::saveAccount(changed);
    }
    if (m_delegate)
        m_delegate->logoControllerDidUpload(this, m_userUpdateAvatarClient->avatar());
}
