#include "account/screens/AccountEditAvatarViewController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/AccountScreenKit.h"
#include "account/screens/PickCropFlow.h"
#include "data/api/ApiResponse.h"
#include "data/api/UserInterfaceService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "platform/Button.h"
#include "platform/ImageCropView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QBuffer>


namespace {
const QColor kContentColour(236, 236, 236);
const QColor kCropBorder(255, 140, 0);

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}
} // namespace

AccountEditAvatarViewController::AccountEditAvatarViewController(QObject *parent) : ZRBaseViewController(parent) {}

AccountEditAvatarViewController::~AccountEditAvatarViewController()
{
    m_delegate = nullptr;
    m_putUserAvatarToServerDisposable.dispose();
}

void AccountEditAvatarViewController::setImage(const QImage &image, QImageIOHandler::Transformations orientation)
{
    m_image = image;
    m_orientation = orientation;
    if (m_editor) {
        m_editor->setImage(PickCropFlow::fixOrientation(m_image, m_orientation));
        m_cropPlaced = false;
        viewDidLayoutSubviews();
    }
}

void AccountEditAvatarViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    navTitleLabel()->setText(localText(QStringLiteral("选选头像图片")));
    for (auto [button, title] : {std::pair{navLeftBtn(), "上传"}, std::pair{navRightBtn(), "取消"}}) {
        button->setTitle(localText(QString::fromUtf8(title)));
        button->setTitleColor(Qt::white);
        button->setBackgroundColor(Qt::transparent);
        button->show();
    }
    connect(navLeftBtn(), &platform::Button::touchUpInside, this, &AccountEditAvatarViewController::onUploadBtnTap);
    connect(navRightBtn(), &platform::Button::touchUpInside, this, &AccountEditAvatarViewController::onCancelBtnTap);
    contentView()->setBackgroundColor(kContentColour);
    m_editor = new platform::ImageCropView(QRectF(), contentView());
    m_editor->setCropAspectRatio(1);
    m_editor->setCropBorderWidth(3);
    m_editor->setCropBorderColor(kCropBorder);
    m_editor->setImage(PickCropFlow::fixOrientation(m_image, m_orientation));
    m_editor->show();
    viewDidLayoutSubviews();
}

void AccountEditAvatarViewController::viewDidLayoutSubviews()
{
    // A turn lays the bar out again; the crop stays where the user put it.
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_editor)
        return;
    const QRectF area = contentView()->bounds();
    m_editor->setFrame(QRectF(0, kEditorInset, area.width(), qMax<qreal>(0, area.height() - 2 * kEditorInset)));
    const QRectF shown = m_editor->imageFrame();
    if (m_cropPlaced || shown.isEmpty() || m_editor->image().isNull())
        return;
    // The first frame: 50 points square in the middle of the content area.
    m_cropPlaced = true;
    const qreal pixelsPerPoint = m_editor->image().width() / shown.width();
    const QPointF middle = m_editor->mapFrom(contentView(), area.center().toPoint());
    const QPointF centre = (middle - shown.topLeft()) * pixelsPerPoint;
    const qreal side = kInitialCrop * pixelsPerPoint;
    m_editor->setCropRect(QRectF(centre - QPointF(side, side) / 2, QSizeF(side, side)));
}

void AccountEditAvatarViewController::onUploadBtnTap()
{
    const QImage cropped = m_editor ? m_editor->output() : PickCropFlow::fixOrientation(m_image, m_orientation);
    if (cropped.isNull())
        return;
    const QImage avatar = PickCropFlow::resizeImage(cropped, QSize(kAvatarSide, kAvatarSide));
    showHUDWithText(localText(QStringLiteral("正在上传...")), kUploadHudSeconds);
    m_putUserAvatarToServerDisposable.dispose();
    QPointer<AccountEditAvatarViewController> self(this);
    m_putUserAvatarToServerDisposable =
        UserInterfaceService::sharedInstance().putUserAvatarToServer(jpegOf(avatar)).subscribe(
            [self, avatar](const ApiResponse &response) {
                if (!self)
                    return;
                self->hideHUD();
                if (self->checkServerResultDataWithTips(response.responseObject, true))
                    self->uploaded(response, avatar);
            },
            [self, avatar](const platform::reactive::Error &error) {
                if (!self)
                    return;
                self->hideHUD();
                const auto answer = NSErrorApiResponse::apiResponse(error);
                if (answer && self->checkServerResultDataWithTips(answer->responseObject, true)) {
                    self->uploaded(*answer, avatar);
                    return;
                }
                self->handleRequestFailureWithError(error.localizedDescription());
            });
}

void AccountEditAvatarViewController::uploaded(const ApiResponse &response, const QImage &avatar)
{
    const QVariant address = response.data.toMap().value(QStringLiteral("avatar"));
    if (const std::shared_ptr<Account> account = AccountService::currentAccount();
        account && address.typeId() == QMetaType::QString) {
        Account changed = *account;
        changed.avatar = address.toString();
        AccountService::saveAccount(changed);
    }
    platform::NotificationCenter::defaultCenter().post(AccountService::kLoginOrLogoutNotification);
    if (m_delegate)
        m_delegate->accountEditAvatarViewControllerDidUpload(this, avatar);
}

void AccountEditAvatarViewController::onCancelBtnTap()
{
    if (m_delegate)
        m_delegate->accountEditAvatarViewControllerDidCancel(this);
}
