#pragma once
// Whether the vertical flow of the comic reader draws the picture of every page in sight:
// what a shot of the reader waits for, so it shows pages and not their placeholders.

#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicReaderCollectionViewCell.h"
#include "platform/CollectionView.h"

namespace comicflowpictures {

inline bool shown(const ComicFlowContentReaderViewController *flow)
{
    for (platform::CollectionViewCell *cell : flow->collectionView()->visibleCells()) {
        if (!static_cast<ComicReaderCollectionViewCell *>(cell)->hasImage())
            return false;
    }
    return true;
}

} // namespace comicflowpictures
