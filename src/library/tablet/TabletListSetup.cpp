#include "library/tablet/TabletListSetup.h"

#include "foundation/lists/QKCollectionView.h"
#include "foundation/values/Palette.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "platform/CollectionViewLayout.h"

namespace TabletListSetup {

void setUpNovelList(QKCollectionView *list, const QString &cellIdentifier, std::function<void()> refresh)
{
    list->setBackgroundColor(Palette::screenGrey);
    list->registerClass<LibNewestCollectionViewCell>(cellIdentifier);
    list->registerSupplementaryClass<platform::CollectionReusableView>(platform::CollectionElementKind::sectionFooter,
                                                                       kFooter);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(list->collectionViewLayout())) {
        flow->setMinimumInteritemSpacing(10);
        flow->setMinimumLineSpacing(10);
    }
    list->setEnableRefresh(true);
    list->setEnableLoadMore(false);
    list->setWhenRefreshStart(std::move(refresh));
}

} // namespace TabletListSetup
