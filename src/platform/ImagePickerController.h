#pragma once
// The picture picker. This machine has no camera: the camera source is unavailable,
// and the photo library is a folder of pictures chosen in a file dialog inside the
// picker's screen. A picked file is read without turning it upright; its orientation
// flag comes with it, as a camera picture's would.

#include "platform/ViewController.h"

#include <QImage>
#include <QImageIOHandler>

class QFileDialog;

namespace platform {

class ImagePickerController;

struct PickedMedia {
    QImage originalImage;
    // How the stored pixels must be turned to stand upright.
    QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone;
    QString path;
};

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPicking(ImagePickerController *picker, const PickedMedia &media) = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController *picker) = 0;
};

class ImagePickerController : public ViewController {
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary, Camera };
    enum class CameraDevice { Rear, Front };

    static bool isSourceTypeAvailable(SourceType type);
    static bool isCameraDeviceAvailable(CameraDevice device);
    // The folder the library opens in; the user's pictures folder unless set.
    static void setLibraryFolder(const QString &folder);

    explicit ImagePickerController(QObject *parent = nullptr);

    void setSourceType(SourceType type) { m_sourceType = type; }
    void setCameraDevice(CameraDevice device) { m_cameraDevice = device; }
    ImagePickerControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(ImagePickerControllerDelegate *delegate) { m_delegate = delegate; }

    // What choosing a file in the dialog does; false (and nothing told) when the file
    // is no picture.
    bool pickFile(const QString &path);
    // What the cancel button does.
    void cancel();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void fitDialogToPhone();

    SourceType m_sourceType = SourceType::PhotoLibrary;
    CameraDevice m_cameraDevice = CameraDevice::Rear;
    ImagePickerControllerDelegate *m_delegate = nullptr;
    QFileDialog *m_dialog = nullptr;
};

} // namespace platform
