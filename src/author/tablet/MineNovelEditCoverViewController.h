#pragma once
// The tablet cover editor: the picked picture, turned upright, under a 4 : 5 crop frame;
// "上传" draws the crop into 368 x 460, uploads it as the novel's cover, posts the new
// address with "EditNovelDataSuccueNoitfication" and hands the picture to its delegate.
// An answer that does not name the novel and the new address counts as a failure. The
// editor never dismisses itself.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/reactive/Signal.h"

#include <QImage>
#include <QImageIOHandler>

class ApiResponse;
class MineNovelEditCoverViewController;
namespace platform {
class ImageCropView;
}

class MineNovelEditCoverViewControllerDelegate {
public:
    virtual ~MineNovelEditCoverViewControllerDelegate() = default;
    virtual void mineNovelEditCoverViewControllerDidUpload(MineNovelEditCoverViewController *editor, const QImage &image) = 0;
    virtual void mineNovelEditCoverViewControllerDidCancel(MineNovelEditCoverViewController *editor) = 0;
};

class MineNovelEditCoverViewController : public ZRBaseViewController {
    Q_OBJECT
public:
    static constexpr QSize kCoverSize{368, 460};
    static constexpr int kJpegQuality = 80;

    explicit MineNovelEditCoverViewController(QObject *parent = nullptr);
    ~MineNovelEditCoverViewController() override;

    qint64 novelId() const { return m_novelId; }
    void setNovelId(qint64 novelId) { m_novelId = novelId; }
    void setDelegate(MineNovelEditCoverViewControllerDelegate *delegate) { m_delegate = delegate; }
    // Before the editor shows: the picture as stored and how it must turn to stand upright.
    void setImage(const QImage &image, QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone);

    void onUploadBtnTap();
    void onCancelBtnTap();

    platform::ImageCropView *editorView() const { return m_editor; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    // Answers whether the upload counts as done.
    bool uploaded(const QVariant &answer, const QVariant &data, const QImage &cover);

    qint64 m_novelId = 0;
    MineNovelEditCoverViewControllerDelegate *m_delegate = nullptr;
    QImage m_image;
    QImageIOHandler::Transformations m_orientation = QImageIOHandler::TransformationNone;
    platform::ImageCropView *m_editor = nullptr;
    platform::reactive::Disposable m_uploadDisposable;
};
