#pragma once
// The tablet novel page's cover choice: the pick-and-crop road of PickCropFlow with
// MineNovelEditCoverViewController as its crop screen for the flow's novel.

#include "account/screens/PickCropFlow.h"
#include "author/tablet/MineNovelEditCoverViewController.h"

class MineNovelCoverFlow : public PickCropFlow, public MineNovelEditCoverViewControllerDelegate {
    Q_OBJECT
public:
    explicit MineNovelCoverFlow(platform::ViewController *screen);

    void setNovelId(qint64 novelId) { m_novelId = novelId; }
    // The cover editor; null while none is open.
    MineNovelEditCoverViewController *coverEditor() const { return m_coverEditor; }

    void mineNovelEditCoverViewControllerDidUpload(MineNovelEditCoverViewController *editor, const QImage &image) override;
    void mineNovelEditCoverViewControllerDidCancel(MineNovelEditCoverViewController *editor) override;

protected:
    platform::ViewController *makeCropScreen(const platform::PickedMedia &media) override;

private:
    qint64 m_novelId = 0;
    QPointer<MineNovelEditCoverViewController> m_coverEditor;
};
