#pragma once
// The road of a new cover from a page of the author: the source sheet ("拍照" / "图库"),
// the picker, the crop screen over the picker, and back with the uploaded picture. The
// crop screen's cancel leaves the picker open for another choice.

#include "author/phone/EditCoverViewController.h"
#include "platform/ImagePickerController.h"

#include <QObject>
#include <QPointer>

#include <functional>

class CoverPickFlow : public QObject,
                      public platform::ImagePickerControllerDelegate,
                      public EditCoverViewControllerDelegate {
    Q_OBJECT
public:
    using Uploaded = std::function<void(const QImage &image, const QString &url)>;

    // The flow lives as long as `screen`, which presents the picker.
    CoverPickFlow(platform::ViewController *screen, Uploaded uploaded);

    qint64 novelId() const { return m_novelId; }
    void setNovelId(qint64 novelId) { m_novelId = novelId; }
    platform::ImagePickerController *picker() const { return m_picker; }

    void start();
    void sourceChosen(int buttonIndex);

    void imagePickerControllerDidFinishPicking(platform::ImagePickerController *picker,
                                               const platform::PickedMedia &media) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController *picker) override;
    void editCoverViewControllerDidUpload(EditCoverViewController *controller, const QImage &image,
                                          const QString &url) override;
    void editCoverViewControllerDidCancel(EditCoverViewController *controller) override;

private:
    platform::ViewController *m_screen;
    Uploaded m_uploaded;
    qint64 m_novelId = 0;
    QPointer<platform::ImagePickerController> m_picker;
};
