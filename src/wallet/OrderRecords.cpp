#include "wallet/OrderRecords.h"

#include "shell/LocaleService.h"

#include <QDateTime>

namespace {

bool missing(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

QString textOf(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    return missing(value) ? QString() : value.toString();
}

qint32 intOf(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (missing(value))
        return -1;
    bool ok = false;
    const qint32 number = qint32(value.toLongLong(&ok));
    return ok ? number : -1;
}

QString bonusText(qint64 cost, qint64 fire)
{
    return localText(QStringLiteral("%1+%2火劵(%3元)").arg(cost * 75).arg(fire - cost * 75).arg(cost));
}

} // namespace

qint32 OrderDetail::costMoney() const
{
    return intOf(m_memberships, QStringLiteral("costMoney"));
}
qint32 OrderDetail::fireMoney() const
{
    return intOf(m_memberships, QStringLiteral("fireMoney"));
}
QString OrderDetail::productId() const
{
    return textOf(m_memberships, QStringLiteral("productId"));
}
QString OrderDetail::productName() const
{
    return textOf(m_memberships, QStringLiteral("productName"));
}
QString OrderDetail::orderTime() const
{
    return textOf(m_memberships, QStringLiteral("orderTime"));
}
qint32 OrderDetail::orderStatus() const
{
    return intOf(m_memberships, QStringLiteral("orderStatus"));
}

QString OrderDetail::phoneInfo() const
{
    const qint64 cost = costMoney();
    const qint64 fire = fireMoney();
    if (fire > cost * 75)
        return bonusText(cost, fire);
    return localText(QStringLiteral("%1(%2元)").arg(productName()).arg(cost));
}

QString OrderDetail::phoneTime() const
{
    const QString time = orderTime();
    return time.isNull() ? QStringLiteral("") : time.left(10);
}

QString OrderDetail::orderStatusToDesc(qint64 status)
{
    switch (status) {
    case 1: return localText(QStringLiteral("等待付款"));
    case 2: return localText(QStringLiteral("等待系统处理"));
    case 3: return localText(QStringLiteral("支付成功完成"));
    case 4: return localText(QStringLiteral("支付被关闭"));
    default: return localText(QStringLiteral(""));
    }
}

QString OrderDetail::tabletTitle() const
{
    const qint64 cost = costMoney();
    const qint64 fire = fireMoney();
    if (cost * 75 < fire)
        return bonusText(cost, fire);
    return localText(QStringLiteral("%1火劵(%2元)").arg(fire).arg(cost));
}

QString OrderDetail::tabletDetail() const
{
    QString status;
    switch (orderStatus()) {
    case 1:
    case 2: status = QStringLiteral("订单处理中..."); break;
    case 3: status = QStringLiteral("订单处理完成"); break;
    case 4: status = QStringLiteral("订单异常，请联系客服"); break;
    default: break;
    }
    QString time = orderTime();
    time.replace(QLatin1Char('T'), QLatin1Char(' '));
    return localText(QStringLiteral("%1 | %2").arg(status, time));
}

QString ConsumeRecord::consumeType() const
{
    return textOf(m_memberships, QStringLiteral("consumeType"));
}
QString ConsumeRecord::consumeInfo() const
{
    return textOf(m_memberships, QStringLiteral("consumeInfo"));
}
QString ConsumeRecord::consumeTime() const
{
    return textOf(m_memberships, QStringLiteral("consumeTime"));
}
qint32 ConsumeRecord::consumeFireMoney() const
{
    return intOf(m_memberships, QStringLiteral("consumeFireMoney"));
}

QString ConsumeRecord::phoneTime() const
{
    QDateTime time = QDateTime::fromString(consumeTime(), Qt::ISODate);
    if (!time.isValid())
        return QStringLiteral("");
    return time.toString(QStringLiteral("yyyy-MM-dd"));
}

QString ConsumeRecord::tabletTime() const
{
    QString time = consumeTime();
    return time.replace(QLatin1Char('T'), QLatin1Char(' '));
}
