#include "reader/engine/pages/QKImageView.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/PhotoAlbum.h"
#include "platform/ScrollView.h"
#include "shell/LocaleService.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>

const QString QKImageView::kSaveButtonImage = QStringLiteral("reader_save_img_btn.png");

namespace {

// The viewer's scroll view: a tap that is no drag closes the viewer; Ctrl with the
// wheel and a touchpad's pinch zoom it.
class ZoomingScrollView : public platform::ScrollView {
public:
    ZoomingScrollView(QKImageView *viewer, const QRectF &frame) : ScrollView(frame, viewer), m_viewer(viewer)
    {
        setShowsVerticalScrollIndicator(false);
    }

protected:
    void tapAt(const QPointF &) override { m_viewer->tapView2(); }

    void wheelEvent(QWheelEvent *event) override
    {
        if (!(event->modifiers() & Qt::ControlModifier)) {
            ScrollView::wheelEvent(event);
            return;
        }
        // One notch of the wheel zooms by a quarter.
        const qreal factor = std::pow(1.25, event->angleDelta().y() / 120.0);
        m_viewer->setZoomScale(m_viewer->zoomScale() * factor, mapTo(m_viewer, event->position().toPoint()));
        event->accept();
    }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::NativeGesture) {
            auto *gesture = static_cast<QNativeGestureEvent *>(event);
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                m_viewer->setZoomScale(m_viewer->zoomScale() * (1 + gesture->value()),
                                       mapTo(m_viewer, gesture->position().toPoint()));
                return true;
            }
        }
        return ScrollView::event(event);
    }

private:
    QKImageView *m_viewer;
};

// The save button acts on the press itself.
class SaveButton : public platform::Button {
public:
    explicit SaveButton(QKImageView *viewer) : Button(viewer), m_viewer(viewer) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        Button::mousePressEvent(event);
        if (event->button() == Qt::LeftButton)
            m_viewer->saveImage();
    }

private:
    QKImageView *m_viewer;
};

} // namespace

QKImageView::QKImageView(const QRectF &frame, const QImage &image, QWidget *parent) : View(frame, parent), m_image(image)
{
    setBackgroundColor(Qt::black);
    m_scrollView = new ZoomingScrollView(this, bounds());
    m_scrollView->setBackgroundColor(Qt::black);
    m_imageView = new platform::ImageView(m_image);
    m_imageView->setFrame(QRectF(QPointF(), platform::imageSize(m_image)));
    m_scrollView->addContentSubview(m_imageView);
    m_scrollView->setContentSize(m_imageView->frame().size());

    m_saveBtn = new SaveButton(this);
    const QImage saveImage = platform::imageNamed(kSaveButtonImage);
    for (const auto state :
         {platform::Button::State::Normal, platform::Button::State::Highlighted, platform::Button::State::Selected})
        m_saveBtn->setImage(saveImage, state);
    layoutSubviews();

    m_zoomScale = 1;
    scrollViewDidZoom();
    setZoomScale(fitZoomScale(m_scrollView->bounds().size(), m_imageView->bounds().size()));
}

qreal QKImageView::fitZoomScale(QSizeF bounds, QSizeF image)
{
    if (image.isEmpty())
        return 1;
    const float scale = qMin(float(bounds.width() / image.width()), float(bounds.height() / image.height()));
    return qBound(kMinimumZoomScale, qreal(scale), kMaximumZoomScale);
}

void QKImageView::layoutSubviews()
{
    const QRectF box = bounds();
    m_scrollView->setFrame(box);
    m_saveBtn->setFrame(QRectF((box.width() - kSaveButtonSize.width()) / 2, box.height() - 20 - kSaveButtonSize.height(),
                               kSaveButtonSize.width(), kSaveButtonSize.height()));
    m_saveBtn->raise();
}

platform::View *QKImageView::viewForZoomingInScrollView() const
{
    return m_imageView;
}

void QKImageView::setZoomScale(qreal scale, std::optional<QPointF> anchor)
{
    scale = qBound(kMinimumZoomScale, scale, kMaximumZoomScale);
    const QPointF at = anchor.value_or(bounds().center());
    // The picture's point under the anchor, in picture points.
    const QPointF offset = m_scrollView->contentOffset();
    const QPointF inPicture = (m_scrollView->mapFrom(this, at.toPoint()) + offset - m_imageView->frame().topLeft())
                              / m_zoomScale;
    m_zoomScale = scale;
    const QSizeF size = platform::imageSize(m_image) * scale;
    m_imageView->setFrame(QRectF(m_imageView->frame().topLeft(), size));
    m_scrollView->setContentSize(size);
    scrollViewDidZoom();
    const QPointF wanted = inPicture * scale + m_imageView->frame().topLeft() - m_scrollView->mapFrom(this, at.toPoint());
    const QPointF least = m_scrollView->minimumContentOffset();
    const QPointF most = m_scrollView->maximumContentOffset();
    m_scrollView->setContentOffset(QPointF(qBound(least.x(), wanted.x(), most.x()), qBound(least.y(), wanted.y(), most.y())));
}

void QKImageView::scrollViewDidZoom()
{
    const QSizeF box = m_scrollView->bounds().size();
    const QSizeF content = m_scrollView->contentSize();
    const qreal x = box.width() > content.width() ? (box.width() - content.width()) / 2 : 0;
    const qreal y = box.height() > content.height() ? (box.height() - content.height()) / 2 : 0;
    QRectF frame = m_imageView->frame();
    frame.moveCenter(QPointF(content.width() / 2 + x, content.height() / 2 + y));
    m_imageView->setFrame(frame);
}

QRectF QKImageView::imageRect() const
{
    return m_imageView->frame().translated(m_scrollView->frame().topLeft() - m_scrollView->contentOffset());
}

void QKImageView::tapView2()
{
    hide();
    deleteLater();
}

void QKImageView::saveImage()
{
    Log::info(QStringLiteral("---- 保存图片"));
    const QPointer<QKImageView> self(this);
    platform::PhotoAlbum::saveImage(m_image, [self](const QString &error) {
        if (self)
            self->imageDidFinishSaving(error);
    });
}

void QKImageView::imageDidFinishSaving(const QString &error)
{
    platform::AlertView *alert = platform::AlertView::alert(
        localText(QStringLiteral("提示")),
        localText(error.isEmpty() ? QStringLiteral("已存入手机相册") : QStringLiteral("保存失败")),
        localText(QStringLiteral("确定")), {});
    alert->show();
}
