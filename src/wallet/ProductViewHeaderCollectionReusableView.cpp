/*
 * Keeps one title label, a child of the header, stretched over the header's full bounds at every
 * layout pass.
 */
#include "wallet/ProductViewHeaderCollectionReusableView.h"

#include "foundation/values/AppFont.h"
#include "platform/Label.h"

ProductViewHeaderCollectionReusableView::ProductViewHeaderCollectionReusableView(const QString &reuseIdentifier,
                                                                                 QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent), m_titleLabel(new platform::Label(this))
{
    m_titleLabel->setFont(AppFont::hyQiHei(15));
    // Gives the label a frame at once, before any later layout pass.
    layoutSubviews();
}

void ProductViewHeaderCollectionReusableView::layoutSubviews()
{
    platform::CollectionReusableView::layoutSubviews();
    m_titleLabel->setFrame(bounds());
}
