#include "author/tablet/MineNovelEditCoverViewController.h"

#include "account/screens/AccountScreenKit.h"
#include "account/screens/PickCropFlow.h"
#include "author/tablet/MineNovelRules.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/ImageCropView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/Log.h"

#include <QBuffer>
#include <QPointer>


namespace {
constexpr qreal kCropInset = 40;
} // namespace

MineNovelEditCoverViewController::MineNovelEditCoverViewController(QObject *parent) : ZRBaseViewController(parent) {}

MineNovelEditCoverViewController::~MineNovelEditCoverViewController()
{
    m_delegate = nullptr;
    m_uploadDisposable.dispose();
}

void MineNovelEditCoverViewController::setImage(const QImage &image, QImageIOHandler::Transformations orientation)
{
    m_image = image;
    m_orientation = orientation;
    if (m_editor)
        m_editor->setImage(PickCropFlow::fixOrientation(m_image, m_orientation));
}

void MineNovelEditCoverViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    navTitleLabel()->setText(localText(QStringLiteral("选择封面图片")));
    auto barButton = [this](platform::Button *button, const QString &title) {
        button->setTitleFont(AppFont::hyQiHei(15));
        for (auto state : {platform::Button::State::Normal, platform::Button::State::Highlighted})
            button->setTitle(localText(title), state);
        button->setTitleColor(Qt::white);
        button->setBackgroundColor(Qt::transparent);
        button->show();
    };
    barButton(navLeftBtn(), QStringLiteral("上传"));
    barButton(navRightBtn(), QStringLiteral("取消"));
    connect(navLeftBtn(), &platform::Button::touchUpInside, this, [this] { onUploadBtnTap(); });
    connect(navRightBtn(), &platform::Button::touchUpInside, this, [this] { onCancelBtnTap(); });
    contentView()->setBackgroundColor(QColor(236, 236, 236));
    m_editor = new platform::ImageCropView(QRectF(), contentView());
    m_editor->setCropAspectRatio(0.8);
    m_editor->setCropBorderWidth(3);
    m_editor->setCropBorderColor(QColor(255, 165, 0));
    m_editor->setImage(PickCropFlow::fixOrientation(m_image, m_orientation));
    m_editor->show();
    viewDidLayoutSubviews();
}

void MineNovelEditCoverViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_editor)
        return;
    const QRectF area = contentView()->bounds();
    m_editor->setFrame(QRectF(0, kCropInset, area.width(), std::max<qreal>(0, area.height() - 2 * kCropInset)));
}

void MineNovelEditCoverViewController::onUploadBtnTap()
{
    const QImage cropped = m_editor ? m_editor->output() : PickCropFlow::fixOrientation(m_image, m_orientation);
    if (cropped.isNull())
        return;
    const QImage cover = PickCropFlow::resizeImage(cropped, kCoverSize);
    showHUDWithText(localText(QStringLiteral("正在上传...")), 15);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "JPEG", kJpegQuality);
    m_uploadDisposable.dispose();
    QPointer<MineNovelEditCoverViewController> self(this);
    m_uploadDisposable = BookLibService::sharedInstance().putNovelCoverToServer(m_novelId, jpeg).subscribe(
        [self, cover](const ApiResponse &response) {
            if (!self)
                return;
            self->hideHUD();
            self->uploaded(response.responseObject, response.data, cover);
        },
        [self, cover](const platform::reactive::Error &error) {
            if (!self)
                return;
            self->hideHUD();
            const auto answer = NSErrorApiResponse::apiResponse(error);
            if (answer && answer->responseObject.isValid() && self->uploaded(answer->responseObject, answer->data, cover))
                return;
            if (!answer)
                self->checkServerResultDataWithTips(QVariant(), true);
            self->handleRequestFailureWithError(error.localizedDescription());
        });
}

bool MineNovelEditCoverViewController::uploaded(const QVariant &answer, const QVariant &data, const QImage &cover)
{
    if (!checkServerResultDataWithTips(answer, true))
        return false;
    const std::optional<QVariantMap> edit = MineNovelRules::coverEdit(data);
    if (!edit) {
        // Without the novel and the new address there is nothing to show: the cover stays.
        Log::info(QStringLiteral("cover answer of novel %1 without its id or address").arg(m_novelId));
        UIViewZRProgressHUB::showResponseDataError(view());
        return true;
    }
    platform::NotificationCenter::defaultCenter().post(MineNovelRules::kEditNovelDataSuccueNoitfication, nullptr, *edit);
    if (m_delegate)
        m_delegate->mineNovelEditCoverViewControllerDidUpload(this, cover);
    return true;
}

void MineNovelEditCoverViewController::onCancelBtnTap()
{
    if (m_delegate)
        m_delegate->mineNovelEditCoverViewControllerDidCancel(this);
}
