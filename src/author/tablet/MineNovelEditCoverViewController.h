#pragma once
// The tablet cover editor: the picked picture, turned upright, under a 4 : 5 crop frame;
// "上传" draws the crop into 368 x 460, uploads it as the novel's cover, posts the new
// address with "EditNovelDataSuccueNoitfication" and hands the picture to its delegate.
// An answer that does not name the novel and the new address counts as a failure. The
// editor never dismisses itself.

#include "account/screens/TabletCropUploadViewController.h"

class MineNovelEditCoverViewController;

class MineNovelEditCoverViewControllerDelegate {
public:
    virtual ~MineNovelEditCoverViewControllerDelegate() = default;
    virtual void mineNovelEditCoverViewControllerDidUpload(MineNovelEditCoverViewController *editor, const QImage &image) = 0;
    virtual void mineNovelEditCoverViewControllerDidCancel(MineNovelEditCoverViewController *editor) = 0;
};

class MineNovelEditCoverViewController : public TabletCropUploadViewController {
    Q_OBJECT
public:
    static constexpr QSize kCoverSize{368, 460};

    explicit MineNovelEditCoverViewController(QObject *parent = nullptr);
    ~MineNovelEditCoverViewController() override;

    qint64 novelId() const { return m_novelId; }
    void setNovelId(qint64 novelId) { m_novelId = novelId; }
    void setDelegate(MineNovelEditCoverViewControllerDelegate *delegate) { m_delegate = delegate; }

    void onCancelBtnTap() override;

protected:
    platform::reactive::Signal<ApiResponse> upload(const QByteArray &jpeg) override;
    void uploadAnswered(const ApiResponse &response, const QImage &picture) override;
    void uploadFailed(const platform::reactive::Error &error, const QImage &picture) override;

private:
    // Answers whether the upload counts as done.
    bool uploaded(const ApiResponse &answer, const QImage &cover);

    qint64 m_novelId = 0;
    MineNovelEditCoverViewControllerDelegate *m_delegate = nullptr;
};
