#include "foundation/screens/BasePagerViewModel.h"

BasePagerViewModel::BasePagerViewModel(QObject *parent) : QObject(parent) {}

void BasePagerViewModel::changeIndex(qint64 index)
{
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT indexChanged(index);
}

BaseSinglePagerViewController *BasePagerViewModel::vcForIndex(qint64)
{
    return nullptr;
}
