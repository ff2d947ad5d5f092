#pragma once
// The phone's records pager "充值订阅打赏": recharge orders, chapter spending and reward
// spending, one tab each.

#include "foundation/screens/BasePagerViewModel.h"

namespace platform {
class ViewController;
}

class VipRecordViewModel : public BasePagerViewModel {
    Q_OBJECT
public:
    explicit VipRecordViewModel(QObject *parent = nullptr);
    // The pager container over a new model.
    static platform::ViewController *viewRecordViewController();
    BaseSinglePagerViewController *vcForIndex(qint64 index) override;
};
