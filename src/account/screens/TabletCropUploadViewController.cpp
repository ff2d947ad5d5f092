/*
 * Shows a picture in a crop editor and sends the cropped part as a JPEG through the request a
 * subclass supplies. The picture and its orientation are kept as given, and each use derives the
 * upright version from the pair. Setting a picture, loading the view and every layout pass meet in
 * viewDidLayoutSubviews, which sizes the editor and places the first crop once per picture. One
 * disposable holds the current upload, whose outcome goes to the subclass.
 */
#include "account/screens/TabletCropUploadViewController.h"

#include "account/screens/PickCropFlow.h"
#include "data/api/ApiResponse.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "platform/Button.h"
#include "platform/ImageCropView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QBuffer>
#include <QPointer>

TabletCropUploadViewController::TabletCropUploadViewController(Look look, QObject *parent)
    : ZRBaseViewController(parent), m_look(std::move(look))
{
}

TabletCropUploadViewController::~TabletCropUploadViewController()
{
    m_uploadDisposable.dispose();
}

void TabletCropUploadViewController::setImage(const QImage &image, QImageIOHandler::Transformations orientation)
{
    m_image = image;
    m_orientation = orientation;
    // Before viewDidLoad there is no editor, so storing the pair is enough: viewDidLoad builds the
    // editor from it.
    if (!m_editor)
        return;
    m_editor->setImage(PickCropFlow::fixOrientation(m_image, m_orientation));
    if (m_look.initialCropSide > 0) {
        // A new picture needs its own first crop, so the flag is cleared before the layout is run
        // by hand.
        m_cropPlaced = false;
        viewDidLayoutSubviews();
    }
}

void TabletCropUploadViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    navTitleLabel()->setText(localText(m_look.title));
    for (auto [button, title] : {std::pair{navLeftBtn(), "上传"}, std::pair{navRightBtn(), "取消"}}) {
        if (m_look.barFont)
            button->setTitleFont(*m_look.barFont);
        button->setTitle(localText(QString::fromUtf8(title)));
        button->setTitleColor(Qt::white);
        button->setBackgroundColor(Qt::transparent);
        button->show();
    }
    connect(navLeftBtn(), &platform::Button::touchUpInside, this, [this] { onUploadBtnTap(); });
    connect(navRightBtn(), &platform::Button::touchUpInside, this, [this] { onCancelBtnTap(); });
    contentView()->setBackgroundColor(QColor(236, 236, 236));
    // The empty frame is only a start; the layout call below gives the real one.
    m_editor = PickCropFlow::cropEditor(contentView(), QRectF(), m_look.cropAspectRatio, m_look.cropBorderColor,
                                        PickCropFlow::fixOrientation(m_image, m_orientation));
    m_editor->show();
    viewDidLayoutSubviews();
}

void TabletCropUploadViewController::viewDidLayoutSubviews()
{
    // A turn lays the bar out again; the crop stays where the user put it.
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_editor)
        return;
    const QRectF area = contentView()->bounds();
    // The inset applies above and below only: a 768 x 900 area gives a 768 x 820 editor, and a
    // height under 80 gives 0.
    m_editor->setFrame(QRectF(0, kEditorInset, area.width(), qMax<qreal>(0, area.height() - 2 * kEditorInset)));
    const QRectF shown = m_editor->imageFrame();
    // Leaving before the flag is set lets a later layout place the crop once the picture has a
    // visible size.
    if (m_look.initialCropSide <= 0 || m_cropPlaced || shown.isEmpty() || m_editor->image().isNull())
        return;
    // The first frame: square in the middle of the content area.
    m_cropPlaced = true;
    // The crop is set in picture pixels: 2000 pixels shown 500 points wide make 4 per point, so a
    // side of 200 becomes 800.
    const qreal pixelsPerPoint = m_editor->image().width() / shown.width();
    const QPointF middle = m_editor->mapFrom(contentView(), area.center().toPoint());
    const QPointF centre = (middle - shown.topLeft()) * pixelsPerPoint;
    const qreal side = m_look.initialCropSide * pixelsPerPoint;
    m_editor->setCropRect(QRectF(centre - QPointF(side, side) / 2, QSizeF(side, side)));
}

void TabletCropUploadViewController::onUploadBtnTap()
{
    const QImage picture = PickCropFlow::croppedForUpload(m_editor, m_image, m_orientation, m_look.uploadSize);
    if (picture.isNull())
        return;
    showHUDWithText(localText(QStringLiteral("正在上传...")), kUploadHudSeconds);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", kJpegQuality);
    // A further tap drops the earlier subscription before the next request starts.
    m_uploadDisposable.dispose();
    QPointer<TabletCropUploadViewController> self(this);
    m_uploadDisposable = upload(jpeg).subscribe(
        [self, picture](const ApiResponse &response) {
            if (!self)
                return;
            self->hideHUD();
            self->uploadAnswered(response, picture);
        },
        [self, picture](const platform::reactive::Error &error) {
            if (!self)
                return;
            self->hideHUD();
            self->uploadFailed(error, picture);
        });
}
