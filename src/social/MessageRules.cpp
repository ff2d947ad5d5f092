#include "social/MessageRules.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "foundation/values/LocalDateText.h"
#include "foundation/values/NSDictionaryExtension.h"

namespace MessageRules {

namespace {
const QString kFromAccountid = QStringLiteral("fromAccountid");
const QString kToAccountid = QStringLiteral("toAccountid");
const QString kCreateTime = QStringLiteral("createTime");

qint64 idOf(const QVariantMap &message, const QString &key)
{
    const QVariant value = message.value(key);
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr)
        return -1;
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    return ok ? id : -1;
}
} // namespace

Peer peerOf(const QVariantMap &message, qint64 userId)
{
    if (idOf(message, kFromAccountid) == userId)
        return {idOf(message, kToAccountid), message.value(QStringLiteral("toNickname")).toString()};
    return {idOf(message, kFromAccountid), message.value(QStringLiteral("fromNickname")).toString()};
}

Peer peerOfCurrentUser(const QVariantMap &message)
{
    const auto account = AccountService::currentAccount();
    return peerOf(message, account ? account->accountId : -1);
}

bool isSentBy(const QVariantMap &message, qint64 userId)
{
    return idOf(message, kFromAccountid) == userId;
}

QString phoneListTime(const QString &createTime)
{
    const QDateTime date = NSDictionaryExtension::iso8601DateForKey({{kCreateTime, createTime}}, kCreateTime);
    return date.isValid() ? LocalDateText::format(date, QStringLiteral("yyyy-MM-dd")) : QString();
}

QString tabletListTime(const QString &createTime)
{
    return QString(createTime).replace(QLatin1Char('T'), QLatin1Char(' '));
}

QDateTime tabletThreadDate(const QString &createTime)
{
    return LocalDateText::parse(tabletListTime(createTime), LocalDateText::standardPattern());
}

QString tabletThreadTime(const QString &createTime, const QDateTime &now)
{
    const QDateTime date = tabletThreadDate(createTime);
    if (!date.isValid())
        return {};
    const QDate day = date.date();
    const QDate today = now.toLocalTime().date();
    QString dayText;
    if (day == today)
        dayText = QStringLiteral("今天");
    else if (day == today.addDays(-1))
        dayText = QStringLiteral("昨天");
    else
        dayText = LocalDateText::format(date, QStringLiteral("yyyy年M月d日"));
    return dayText + QLatin1Char(' ') + LocalDateText::format(date, QStringLiteral("HH:mm"));
}

QString localCreateTime(const QDateTime &now)
{
    return LocalDateText::format(now, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

bool showsTimeLine(const QVariantList &rows, int row)
{
    if (row <= 0)
        return row == 0;
    if (row >= rows.size())
        return false;
    const QDateTime earlier = tabletThreadDate(rows.at(row - 1).toMap().value(kCreateTime).toString());
    const QDateTime later = tabletThreadDate(rows.at(row).toMap().value(kCreateTime).toString());
    if (!earlier.isValid() || !later.isValid())
        return false;
    return earlier.secsTo(later) >= kTimeLineSeconds;
}

QVariantList joinedPage(const QVariantList &rows, const QVariantList &page, qint64 pageNo)
{
    QVariantList joined = pageNo == 0 ? QVariantList() : rows;
    for (const QVariant &message : page)
        joined.prepend(message);
    return joined;
}

QVariantList withSentOnTop(const QVariantList &rows, const QVariantMap &sent)
{
    const qint32 from = static_cast<qint32>(idOf(sent, kFromAccountid));
    const qint32 to = static_cast<qint32>(idOf(sent, kToAccountid));
    QVariantList moved = rows;
    for (int i = 0; i < moved.size(); ++i) {
        const QVariantMap row = moved.at(i).toMap();
        const qint32 rowFrom = static_cast<qint32>(idOf(row, kFromAccountid));
        const qint32 rowTo = static_cast<qint32>(idOf(row, kToAccountid));
        if ((rowFrom == from && rowTo == to) || (rowFrom == to && rowTo == from)) {
            moved.removeAt(i);
            break;
        }
    }
    moved.prepend(sent);
    return moved;
}

QVariantList withoutPeer(const QVariantList &rows, qint64 peerId, qint64 userId)
{
    QVariantList kept;
    for (const QVariant &row : rows) {
        if (peerOf(row.toMap(), userId).accountId != peerId)
            kept << row;
    }
    return kept;
}

QString trimmed(const QString &text)
{
    // QString::trimmed takes every white space, line breaks included.
    return text.trimmed();
}

QString nickNameProblem(const QString &typedNickName)
{
    const QString name = trimmed(typedNickName);
    if (name.isEmpty())
        return QStringLiteral("请输入接收消息的呢称！");
    if (name.size() == 1 || name.size() > 10)
        return QStringLiteral("您输入的昵称不存在");
    return {};
}

QString contentProblem(const QString &typedContent)
{
    const QString text = trimmed(typedContent);
    if (text.isEmpty())
        return QStringLiteral("请输入内容，内容不能为空！");
    if (text.size() > kMaxContentLength)
        return QStringLiteral("内容最长200个汉字！");
    return {};
}

} // namespace MessageRules
