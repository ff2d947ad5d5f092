#include "wallet/ProductViewCell.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QResizeEvent>

namespace {
const QColor kOrange(255, 157, 48);
const QColor kGrey(127, 127, 127);
} // namespace

ProductViewCell::ProductViewCell(const QString &identifier, QWidget *parent)
    : platform::CollectionViewCell(identifier, parent)
{
    contentView()->setBackgroundColor(Qt::white);
    contentView()->layer()->setBorderWidth(0.5);
    contentView()->layer()->setBorderColor(QColor(220, 220, 220));
    contentView()->layer()->setCornerRadius(4);
    m_price = new platform::Label(contentView());
    m_price->setFont(AppFont::hyQiHei(15));
    m_price->setTextColor(Palette::brandRed);
    m_price->setTextAlignment(Qt::AlignCenter);
    m_info = new platform::Label(contentView());
    m_info->setFont(AppFont::hyQiHei(12));
    m_info->setTextColor(kGrey);
    m_info->setTextAlignment(Qt::AlignCenter);
    m_give = new platform::Label(contentView());
    m_give->setText(QStringLiteral("送"));
    m_give->setFont(AppFont::hyQiHei(11));
    m_give->setTextColor(Qt::white);
    m_give->setTextAlignment(Qt::AlignCenter);
    m_give->setBackgroundColor(kOrange);
    m_give->layer()->setCornerRadius(9);
    m_give->setHidden(true);
}

void ProductViewCell::resizeEvent(QResizeEvent *event)
{
    platform::CollectionViewCell::resizeEvent(event);
    const qreal w = event->size().width();
    const qreal h = event->size().height();
    contentView()->setFrame(QRectF(0, 0, w, h));
    m_price->setFrame(QRectF(4, h / 2 - 24, w - 8, 22));
    m_info->setFrame(QRectF(4, h / 2 + 2, w - 8, 20));
    m_give->setFrame(QRectF(w - 24, 4, 18, 18));
}

void ProductViewCell::prepareForReuse()
{
    m_price->setText(QString());
    m_info->setText(QString());
    m_productId.clear();
    m_give->setHidden(true);
}

void ProductViewCell::configCellData(const QVariantMap &product)
{
    m_price->setText(localText(QStringLiteral("%1元").arg(product.value(QStringLiteral("costMoney")).toString())));
    m_productId = localText(product.value(QStringLiteral("productIdentifier")).toString());
    const QString name = product.value(QStringLiteral("productName")).toString();
    const qint64 promotion = product.value(QStringLiteral("promotion")).toLongLong();
    if (promotion <= 0) {
        m_give->setHidden(true);
        m_info->setText(localText(name));
        return;
    }
    m_give->setHidden(false);
    const QString text = localText(QStringLiteral("%1 送%2火劵").arg(name).arg(promotion));
    platform::TextAttributes base;
    base.font = AppFont::hyQiHei(12);
    base.foregroundColor = kGrey;
    base.alignment = Qt::AlignCenter;
    platform::AttributedString attributed(text, base);
    platform::TextAttributes bonus;
    bonus.foregroundColor = kOrange;
    const int from = int(localText(name).size());
    attributed.addAttributes(from, int(text.size()) - from, bonus);
    m_info->setAttributedText(attributed);
}
