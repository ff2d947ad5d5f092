#include "wallet/ProductTipsView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QResizeEvent>

QString ProductTipsView::contactLine()
{
    return QStringLiteral("    客服QQ：800012345    邮箱：service@lintrove.cn");
}

ProductTipsView::ProductTipsView(const QString &identifier, QWidget *parent)
    : platform::CollectionReusableView(identifier, parent)
{
    setBackgroundColor(Qt::transparent);
    const QStringList lines{localText(QStringLiteral("温馨提示：")),
                            localText(QStringLiteral("1. 苹果政策规定，在iOS上的火券，在非iOS终端不能使用。")),
                            localText(QStringLiteral("2. 如充值后帐户余额迟迟没变化，请联系客服")), localText(contactLine()),
                            localText(QStringLiteral("3. VIP账户特权介绍"))};
    for (const QString &line : lines) {
        auto *label = new platform::Label(this);
        label->setFont(AppFont::hyQiHei(13));
        label->setTextColor(Palette::textGrey);
        label->setText(line);
        m_tips.append(label);
    }
    m_tips.last()->setTextColor(QColor(255, 157, 48));
    auto *tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { tips4Tap(); }, this);
    m_tips.last()->addGestureRecognizer(tap);
}

void ProductTipsView::tips4Tap()
{
    if (m_vipTap)
        m_vipTap();
}

void ProductTipsView::resizeEvent(QResizeEvent *event)
{
    platform::CollectionReusableView::resizeEvent(event);
    const qreal w = event->size().width();
    for (int i = 0; i < m_tips.size(); ++i)
        m_tips.at(i)->setFrame(QRectF(12, 8 + i * 24, w - 24, 20));
}
