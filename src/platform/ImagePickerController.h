#pragma once
// The picture picker. This machine has no camera: the camera source is unavailable,
// and the photo library is a folder of pictures, shown as the platform shows its
// library: a grid of square thumbnails, newest first, under a bar with "取消"; a tap on a
// thumbnail picks that picture. Thumbnails are decoded as pictures from outside for views
// are. A picked file is read off the main thread, checked as any picture from outside is
// (PictureDecoding), decoded fitted within kPickedSide pixels a side (a camera's JPEG of
// 48 megapixels comes as 4000 x 3000, reduced by its decoder's own eighths: enough for any
// crop of an avatar or a cover) and
// without turning it upright: its orientation flag comes with it, as a camera picture's
// would; one refused says so in a tip over the library.

#include "platform/CollectionView.h"
#include "platform/ViewController.h"

#include <QCache>
#include <QImage>
#include <QImageIOHandler>
#include <QSet>
#include <QStringList>

class QImageReader;

namespace platform {

class Button;
class ImagePickerController;
class NavigationBar;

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

class ImagePickerController : public ViewController, private CollectionViewDataSource, private CollectionViewDelegate {
    Q_OBJECT
public:
    // The longest side a picked picture is decoded at.
    static constexpr int kPickedSide = 4096;
    // What the picture the reader is set to is decoded fitted within when picked.
    static QSize pickedPixels(QImageReader &reader);

    enum class SourceType { PhotoLibrary, Camera };
    enum class CameraDevice { Rear, Front };

    static bool isSourceTypeAvailable(SourceType type);
    static bool isCameraDeviceAvailable(CameraDevice device);
    // The folder the library shows; the user's pictures folder unless set.
    static void setLibraryFolder(const QString &folder);

    explicit ImagePickerController(QObject *parent = nullptr);
    ~ImagePickerController() override;

    void setSourceType(SourceType type) { m_sourceType = type; }
    void setCameraDevice(CameraDevice device) { m_cameraDevice = device; }
    ImagePickerControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(ImagePickerControllerDelegate *delegate) { m_delegate = delegate; }

    // The library's pictures in the grid's order, once the view is loaded.
    QStringList picturePaths() const { return m_paths; }
    CollectionView *collectionView() const { return m_grid; }
    NavigationBar *navigationBar() const { return m_bar; }
    Button *cancelButton() const { return m_cancelButton; }
    // The thumbnail the grid shows for a picture; null until it is decoded, and for one
    // that is no picture or is refused.
    QImage thumbnailForPath(const QString &path) const;
    // Whether the picture's thumbnail was decoded or refused.
    bool thumbnailDecided(const QString &path) const { return m_thumbnails.contains(path); }

    // What a tap on a picture's thumbnail does: the file is read off the main thread, and
    // the delegate told once it is (a tip instead when it is no picture or is refused).
    // False, and nothing done, while an earlier pick is still being read.
    bool pickFile(const QString &path);
    // The tip over the library for a picked file that is no picture or is refused.
    static QString refusedTip();
    // What the cancel button does.
    void cancel();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void decodeThumbnail(const QString &path);
    void thumbnailDecoded(const QString &path, const QImage &thumbnail);
    void picked(quint64 pick, const PickedMedia &media);

    SourceType m_sourceType = SourceType::PhotoLibrary;
    CameraDevice m_cameraDevice = CameraDevice::Rear;
    ImagePickerControllerDelegate *m_delegate = nullptr;
    NavigationBar *m_bar = nullptr;
    Button *m_cancelButton = nullptr;
    CollectionView *m_grid = nullptr;
    QStringList m_paths;
    QSize m_thumbnailPixels;
    // Decoded thumbnails by path, their bytes bounded; the grid's cells come and go.
    QCache<QString, QImage> m_thumbnails;
    QSet<QString> m_decoding;
    // The latest pick; a pick read after a cancel or a later pick is dropped.
    quint64 m_pick = 0;
    bool m_picking = false;
};

} // namespace platform
