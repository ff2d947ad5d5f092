#include "wallet/VipRecordViewModel.h"

#include "foundation/screens/BasePagerContainerViewController.h"
#include "shell/LocaleService.h"
#include "wallet/RecordListPage.h"

VipRecordViewModel::VipRecordViewModel(QObject *parent) : BasePagerViewModel(parent)
{
    setTitle(localText(QStringLiteral("充值订阅打赏")));
    setSubTitleList({localText(QStringLiteral("充值记录")), localText(QStringLiteral("订阅记录")),
                     localText(QStringLiteral("打赏记录"))});
}

platform::ViewController *VipRecordViewModel::viewRecordViewController()
{
    return BasePagerContainerViewController::instanceWithViewModel(new VipRecordViewModel);
}

BaseSinglePagerViewController *VipRecordViewModel::vcForIndex(qint64 index)
{
    static const RecordListPage::Kind kinds[] = {RecordListPage::Kind::Orders, RecordListPage::Kind::Chapters,
                                                 RecordListPage::Kind::Rewards};
    if (index < 0 || index > 2)
        return nullptr;
    auto *page = new RecordListPage(kinds[index]);
    page->setIndex(index);
    return page;
}
