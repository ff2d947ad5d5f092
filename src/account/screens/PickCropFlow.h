#pragma once
// The road from a screen to a crop screen, as the avatar and the cover changes take it:
// the sheet "图片来源" ("拍照", "图库", "取消"), the picker presented over the screen, the
// crop screen a subclass makes presented over the picker, and, once that has uploaded,
// the crop screen closed at once and then the picker. A crop screen's cancel leaves the
// picker open for another choice; the picker's cancel closes it. A missing camera or
// library is told in the alert "错误提示" unless a subclass tells it its own way. The
// sheet's and the tips' texts go through the conversion the subclass gives. Owned by the
// screen it serves.

#include "platform/ImagePickerController.h"

#include <QColor>
#include <QImage>
#include <QImageIOHandler>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSize>

#include <functional>

namespace platform {
class ImageCropView;
class View;
class ViewController;
} // namespace platform

class PickCropFlow : public QObject, public platform::ImagePickerControllerDelegate {
    Q_OBJECT
public:
    using TextConversion = std::function<QString(const QString &)>;

    platform::ImagePickerController *picker() const { return m_picker; }

    // Shows the picture source sheet over the screen.
    virtual void start();
    // What choosing a button of the sheet does: 0 camera, 1 library, anything else nothing.
    void sourceChosen(int buttonIndex);

    void imagePickerControllerDidFinishPicking(platform::ImagePickerController *picker,
                                               const platform::PickedMedia &media) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController *picker) override;

    // The picture redrawn upright; unchanged when it is null or already upright.
    static QImage fixOrientation(const QImage &image, QImageIOHandler::Transformations orientation);
    // The picture drawn into `size` over white.
    static QImage resizeImage(const QImage &image, const QSize &size);
    // The crop screens' editor in `parent`: the upright picture under a crop frame of that
    // width over height, bordered 3 points wide in `border`.
    static platform::ImageCropView *cropEditor(platform::View *parent, const QRectF &frame, qreal aspectRatio,
                                               const QColor &border, const QImage &upright);
    // What goes up: the editor's crop (without an editor, the whole picture turned upright)
    // drawn into `size`; null when there is nothing to crop.
    static QImage croppedForUpload(const platform::ImageCropView *editor, const QImage &image,
                                   QImageIOHandler::Transformations orientation, const QSize &size);

protected:
    PickCropFlow(platform::ViewController *screen, TextConversion text);

    platform::ViewController *screen() const { return m_screen; }
    QString text(const QString &simplified) const { return m_text(simplified); }
    // The crop screen for the picked picture, its delegate set.
    virtual platform::ViewController *makeCropScreen(const platform::PickedMedia &media) = 0;
    // `message` is the simplified text of what is missing.
    virtual void sourceMissing(const QString &message);
    // Closes the crop screen that has uploaded, then the picker.
    void closeAfterUpload(platform::ViewController *cropScreen);

private:
    QPointer<platform::ViewController> m_screen;
    TextConversion m_text;
    QPointer<platform::ImagePickerController> m_picker;
};
