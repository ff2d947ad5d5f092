#pragma once
// What a shot of the comic reader, or of a page opened over it, waits for: the vertical
// flow drawing the picture of every page in sight, not their placeholders; and the
// reader's dimming lifted, which fades out over two seconds once the reader is covered.

#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicReaderCollectionViewCell.h"
#include "platform/CollectionView.h"
#include "shell/AppService.h"

namespace comicreadershots {

inline bool picturesShown(const ComicFlowContentReaderViewController *flow)
{
    for (platform::CollectionViewCell *cell : flow->collectionView()->visibleCells()) {
        if (!static_cast<ComicReaderCollectionViewCell *>(cell)->hasImage())
            return false;
    }
    return true;
}

inline bool dimmingLifted()
{
    const platform::View *veil = AppService::sharedInstance().grayView();
    return !veil || veil->isHidden() || veil->backgroundColor().color().alpha() == 0;
}

} // namespace comicreadershots
