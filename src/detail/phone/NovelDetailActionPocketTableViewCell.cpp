#include "detail/phone/NovelDetailActionPocketTableViewCell.h"

#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

NovelDetailActionPocketTableViewCell *NovelDetailActionPocketTableViewCell::instance()
{
    return new NovelDetailActionPocketTableViewCell;
}

NovelDetailActionPocketTableViewCell::NovelDetailActionPocketTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent), m_pocketNameLabel(new platform::Label), m_lineView(new platform::View)
{
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    m_pocketNameLabel->setFont(AppFont::hyQiHei(15));
    m_pocketNameLabel->setTextColor(Qt::white);
    m_pocketNameLabel->setTextAlignment(Qt::AlignCenter);
    m_lineView->setBackgroundColor(QColor(80, 80, 80));
    contentView()->addSubview(m_pocketNameLabel);
    contentView()->addSubview(m_lineView);
}

void NovelDetailActionPocketTableViewCell::setPocket(const Pocket &pocket)
{
    m_pocket = pocket;
    m_pocketNameLabel->setText(localText(pocket.name));
}

void NovelDetailActionPocketTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    m_pocketNameLabel->setFrame(bounds.adjusted(10, 0, -10, 0));
    m_lineView->setFrame(QRectF(10, bounds.height() - hairline(), bounds.width() - 20, hairline()));
}
