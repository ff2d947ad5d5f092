#pragma once
// The cover crop screen: the picked picture, turned upright, in the crop editor with a
// 4 : 5 frame; "上  传" draws the crop into 368 x 460 and uploads it as the novel's
// cover (novel id 0 for a novel not created yet) and hands the picture and the
// returned address to the delegate. The screen never dismisses itself.

#include "data/api/HttpClientProtocol.h"
#include "platform/ViewController.h"

#include <QImage>
#include <QImageIOHandler>

#include <memory>

class EditCoverViewController;
class NovelCoverPutClient;
namespace platform {
class ImageCropView;
class Label;
} // namespace platform

class EditCoverViewControllerDelegate {
public:
    virtual ~EditCoverViewControllerDelegate() = default;
    // `url` is null when the service answered without one.
    virtual void editCoverViewControllerDidUpload(EditCoverViewController *controller, const QImage &image,
                                                  const QString &url)
    {
        Q_UNUSED(controller) Q_UNUSED(image) Q_UNUSED(url)
    }
    virtual void editCoverViewControllerDidCancel(EditCoverViewController *controller) { Q_UNUSED(controller) }
};

class EditCoverViewController : public platform::ViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    static constexpr int kCoverWidth = 368;
    static constexpr int kCoverHeight = 460;

    explicit EditCoverViewController(QObject *parent = nullptr);
    ~EditCoverViewController() override;

    QImage image() const { return m_image; }
    // Before the screen shows: the picture as stored and how it must turn to stand upright.
    void setImage(const QImage &image,
                  QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone);
    EditCoverViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(EditCoverViewControllerDelegate *delegate) { m_delegate = delegate; }
    qint64 authorNovelId() const { return m_authorNovelId; }
    void setAuthorNovelId(qint64 novelId) { m_authorNovelId = novelId; }

    platform::ImageCropView *editorView() const { return m_editor; }
    platform::Label *uploadLabel() const { return m_uploadLabel; }
    platform::Label *cancelLabel() const { return m_cancelLabel; }
    NovelCoverPutClient *novelCoverPutClient() const { return m_novelCoverPutClient.get(); }
    QImage uploadImage() const { return m_uploadImage; }

    void onUploadBtnTap();
    void onCancelBtnTap();

    static QImage fixOrientation(const QImage &image, QImageIOHandler::Transformations orientation);
    static QImage resizeImage(const QImage &image, const QSize &size);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;

private:
    QImage m_image;
    QImageIOHandler::Transformations m_orientation = QImageIOHandler::TransformationNone;
    EditCoverViewControllerDelegate *m_delegate = nullptr;
    qint64 m_authorNovelId = 0;
    std::unique_ptr<NovelCoverPutClient> m_novelCoverPutClient;
    QImage m_uploadImage;
    platform::ImageCropView *m_editor = nullptr;
    platform::Label *m_uploadLabel = nullptr;
    platform::Label *m_cancelLabel = nullptr;
};
