#pragma once
// The cover crop screen: the picked picture, turned upright, in the crop editor with a
// 4 : 5 frame; "上  传" draws the crop into 368 x 460 and uploads it as the novel's
// cover (novel id 0 for a novel not created yet) and hands the picture and the
// returned address to the delegate. The screen never dismisses itself.

#include "account/screens/CropUploadViewController.h"

#include <memory>

class EditCoverViewController;
class NovelCoverPutClient;

class EditCoverViewControllerDelegate {
public:
    virtual ~EditCoverViewControllerDelegate() = default;
    // `url` is null when the service answered without one.
    virtual void editCoverViewControllerDidUpload(EditCoverViewController *controller, const QImage &image, const QString &url)
    {
        Q_UNUSED(controller)
        Q_UNUSED(image)
        Q_UNUSED(url)
    }
    virtual void editCoverViewControllerDidCancel(EditCoverViewController *controller) { Q_UNUSED(controller) }
};

class EditCoverViewController : public CropUploadViewController {
    Q_OBJECT
public:
    static constexpr int kCoverWidth = 368;
    static constexpr int kCoverHeight = 460;

    explicit EditCoverViewController(QObject *parent = nullptr);
    ~EditCoverViewController() override;

    EditCoverViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(EditCoverViewControllerDelegate *delegate) { m_delegate = delegate; }
    void setAuthorNovelId(qint64 novelId) { m_authorNovelId = novelId; }

    platform::ImageCropView *editorView() const { return cropView(); }

    void onCancelBtnTap() override;

protected:
    qreal cancelButtonX(qreal) const override { return 180; }
    void upload(const QImage &picture) override;
    BaseHttpClient *uploadClient() const override;
    void uploadFailed(const QString &message) override;
    void uploaded(const HttpClientResponse &response) override;

private:
    EditCoverViewControllerDelegate *m_delegate = nullptr;
    qint64 m_authorNovelId = 0;
    std::unique_ptr<NovelCoverPutClient> m_novelCoverPutClient;
    QImage m_uploadImage;
};
