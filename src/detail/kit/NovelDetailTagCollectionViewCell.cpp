#include "detail/kit/NovelDetailTagCollectionViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

NovelDetailTagCollectionViewCell::NovelDetailTagCollectionViewCell(QWidget *parent)
    : platform::CollectionViewCell(reuseId, parent), m_tagLabel(new platform::Label)
{
    m_tagLabel->setTextAlignment(Qt::AlignCenter);
    m_tagLabel->layer()->setCornerRadius(8);
    m_tagLabel->layer()->setBorderWidth(hairline());
    m_tagLabel->layer()->setBorderColor(Palette::greyF(0.7));
    contentView()->addSubview(m_tagLabel);
}

void NovelDetailTagCollectionViewCell::fillTag(const QString &tag)
{
    m_tagLabel->setText(localText(tag));
    m_tagLabel->setFont(AppFont::hyQiHei(9));
    m_tagLabel->setTextColor(Palette::textGrey);
}

void NovelDetailTagCollectionViewCell::layoutSubviews()
{
    contentView()->setFrame(bounds());
    m_tagLabel->setFrame(bounds());
}
