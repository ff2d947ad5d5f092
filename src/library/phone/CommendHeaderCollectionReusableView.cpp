#include "library/phone/CommendHeaderCollectionReusableView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

CommendHeaderCollectionReusableView::CommendHeaderCollectionReusableView(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent),
      m_titleLabel(new platform::Label),
      m_moreButton(new platform::Button),
      m_line(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_titleLabel->setFont(AppFont::hyQiHei(14));
    m_titleLabel->setTextColor(Palette::textDark);
    m_moreButton->setTitle(localText("更多"));
    m_moreButton->setTitleFont(AppFont::hyQiHei(13));
    m_moreButton->setTitleColor(Palette::textLight);
    m_moreButton->setHidden(true);
    connect(m_moreButton, &platform::Button::touchUpInside, this, [this] { tapMoreButton(); });
    m_line->setBackgroundColor(Palette::tableSeparator);
    addSubview(m_titleLabel);
    addSubview(m_moreButton);
    addSubview(m_line);
}

void CommendHeaderCollectionReusableView::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    const qreal line = hairline();
    m_titleLabel->setFrame(QRectF(10, 0, std::max<qreal>(0, w - 80), h - line));
    m_moreButton->setFrame(QRectF(w - 60, 0, 50, h - line));
    m_line->setFrame(QRectF(10, h - line, std::max<qreal>(0, w - 20), line));
}

void CommendHeaderCollectionReusableView::tapMoreButton()
{
    if (m_moreBlock)
        m_moreBlock(this);
}

void CommendHeaderCollectionReusableView::prepareForReuse()
{
    m_moreButton->setHidden(true);
    m_moreBlock = nullptr;
}
