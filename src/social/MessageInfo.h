#pragma once
// One private message as the service sends it, read through typed getters: list rows,
// conversation rows and the message the tablet popup records after sending are all this
// dictionary. Ids are 32-bit and read -1 when missing or null; a negative id is stored
// as null.

#include "data/api/QSInterfaceBase.h"

#include <QString>

class MessageInfo : public QSInterfaceBase {
public:
    MessageInfo() = default;
    explicit MessageInfo(const QVariant &data) : QSInterfaceBase(data) {}

    qint32 msgId() const { return idFor(kMsgId); }
    void setMsgId(qint32 value) { setId(kMsgId, value); }
    QString content() const { return textFor(kContent); }
    void setContent(const QString &value) { setText(kContent, value); }
    qint32 fromAccountid() const { return idFor(kFromAccountid); }
    void setFromAccountid(qint32 value) { setId(kFromAccountid, value); }
    QString fromNickname() const { return textFor(kFromNickname); }
    void setFromNickname(const QString &value) { setText(kFromNickname, value); }
    qint32 toAccountid() const { return idFor(kToAccountid); }
    void setToAccountid(qint32 value) { setId(kToAccountid, value); }
    QString toNickname() const { return textFor(kToNickname); }
    void setToNickname(const QString &value) { setText(kToNickname, value); }
    // The raw time text, "yyyy-MM-ddTHH:mm:ss".
    QString createTime() const { return textFor(kCreateTime); }
    void setCreateTime(const QString &value) { setText(kCreateTime, value); }
    bool isNew() const;
    void setIsNew(bool value) { setMembershipByKey(kIsNew, value); }
    QString relateUserAvatar() const { return textFor(kRelateUserAvatar); }

    // The dictionary as it stands; empty for a record without storage.
    QVariantMap dictionary() const;

    static inline const QString kMsgId = QStringLiteral("msgId");
    static inline const QString kContent = QStringLiteral("content");
    static inline const QString kFromAccountid = QStringLiteral("fromAccountid");
    static inline const QString kFromNickname = QStringLiteral("fromNickname");
    static inline const QString kToAccountid = QStringLiteral("toAccountid");
    static inline const QString kToNickname = QStringLiteral("toNickname");
    static inline const QString kCreateTime = QStringLiteral("createTime");
    static inline const QString kIsNew = QStringLiteral("isNew");
    static inline const QString kRelateUserAvatar = QStringLiteral("relateUserAvatar");

private:
    qint32 idFor(const QString &key) const;
    void setId(const QString &key, qint32 value);
    QString textFor(const QString &key) const;
    void setText(const QString &key, const QString &value);
};

// Plain records of a message and of a conversation's summary; only the conversation row
// view reads one.
struct Message {
    qint64 _id = 0;
    QString fromNickName;
    qint64 fromAccountId = 0;
    QString toNickName;
    qint64 toAccountId = 0;
    qint64 createTime = 0;
    QString content;
    qint64 isNew = 0;
};

struct MessageGroup {
    qint64 _id = 0;
    qint64 accountId = 0;
    QString nickName;
    QString lastContent;
    qint64 lastCreateTime = 0;
    qint64 isNew = 0;
    QString lastContent4Local() const;
};
