/*
 * Puts a row into one line of text, with maps and lists as compact JSON and other values as plain
 * text.
 */
#include "data/store/KeyValueTableItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

QString KeyValueTableItem::description() const
{
    const QJsonValue value = QJsonValue::fromVariant(itemObject);
    QString shown;
    if (value.isObject())
        shown = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    else if (value.isArray())
        shown = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    else
        shown = itemObject.toString();
    // The three-argument arg() fills all places in one pass, so a "%2" inside an id stays as it
    // is.
    return QStringLiteral("id=%1, value=%2, timeStamp=%3").arg(itemId, shown, createdTime.toString(Qt::ISODateWithMs));
}
