#pragma once
// The road of a new cover from a page of the author: the pick-and-crop road of
// PickCropFlow with EditCoverViewController as its crop screen, a missing camera or
// library told in a tip, and back with the uploaded picture and the tip "上传成功，等待审核".

#include "account/screens/PickCropFlow.h"
#include "author/phone/EditCoverViewController.h"

#include <functional>

class CoverPickFlow : public PickCropFlow, public EditCoverViewControllerDelegate {
    Q_OBJECT
public:
    using Uploaded = std::function<void(const QImage &image, const QString &url)>;

    // The flow lives as long as `screen`, which presents the picker.
    CoverPickFlow(platform::ViewController *screen, Uploaded uploaded);

    qint64 novelId() const { return m_novelId; }
    void setNovelId(qint64 novelId) { m_novelId = novelId; }

    void editCoverViewControllerDidUpload(EditCoverViewController *controller, const QImage &image,
                                          const QString &url) override;
    void editCoverViewControllerDidCancel(EditCoverViewController *controller) override;

protected:
    platform::ViewController *makeCropScreen(const platform::PickedMedia &media) override;
    void sourceMissing(const QString &message) override;

private:
    Uploaded m_uploaded;
    qint64 m_novelId = 0;
};
