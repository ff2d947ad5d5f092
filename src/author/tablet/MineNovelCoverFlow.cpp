/*
 * Opens the cover editor on the picked image and acts as its delegate: an upload ends the flow
 * through closeAfterUpload, while a cancel dismisses only the editor.
 */
#include "author/tablet/MineNovelCoverFlow.h"

#include "shell/LocaleService.h"

MineNovelCoverFlow::MineNovelCoverFlow(platform::ViewController *screen) : PickCropFlow(screen, localText)
{
}

platform::ViewController *MineNovelCoverFlow::makeCropScreen(const platform::PickedMedia &media)
{
    auto *editor = new MineNovelEditCoverViewController;
    editor->setImage(media.originalImage, media.orientation);
    editor->setDelegate(this);
    // The id is read when the editor is made, so setNovelId has to come before start.
    editor->setNovelId(m_novelId);
    m_coverEditor = editor;
    return editor;
}

void MineNovelCoverFlow::mineNovelEditCoverViewControllerDidUpload(MineNovelEditCoverViewController *editor, const QImage &)
{
    closeAfterUpload(editor);
}

void MineNovelCoverFlow::mineNovelEditCoverViewControllerDidCancel(MineNovelEditCoverViewController *editor)
{
    editor->dismissViewController(true);
}
