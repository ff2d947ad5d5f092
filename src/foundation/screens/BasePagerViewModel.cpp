#include "foundation/screens/BasePagerViewModel.h"

BasePagerViewModel::BasePagerViewModel(QObject *parent) : QObject(parent)
{
}

void BasePagerViewModel::changeIndex(qint64 index)
{
    if (index == m_index.value())
        return;
    m_index.setValue(index);
}

BaseSinglePagerViewController *BasePagerViewModel::vcForIndex(qint64)
{
    return nullptr;
}
