/*
 * Passes a panel's HUD calls on with the panel itself as host, so the HUD belongs to the panel and
 * not to the screen around it, and its paging questions to PageNumbers.
 */
#include "foundation/screens/ZRBaseView.h"

#include "foundation/screens/PageNumbers.h"
#include "foundation/screens/ZRProgressHUB.h"

void ZRBaseView::showHUD()
{
    UIViewZRProgressHUB::showHUD(this);
}
void ZRBaseView::hideHUD()
{
    UIViewZRProgressHUB::hideHUD(this);
}

void ZRBaseView::showHUDWithText(const QString &text, double delayHide)
{
    UIViewZRProgressHUB::showHUDWithText(this, text, delayHide);
}

bool ZRBaseView::checkHasNextPage(qint64 count, qint64 pageSize)
{
    return PageNumbers::checkHasNextPage(count, pageSize);
}

qint64 ZRBaseView::getCurPageNo(qint64 count, qint64 pageSize)
{
    return PageNumbers::getCurPageNo(count, pageSize);
}
