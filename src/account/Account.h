#pragma once
// The signed-in user as the service's "/user" answer describes it. Every field maps to
// the JSON key of its own name, except `intro`, which the server sends inside the
// object "expand" (and only when asked for with "expand" = "intro").

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <memory>

class Account {
    Q_GADGET
    Q_PROPERTY(qint64 accountId MEMBER accountId)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(qint64 fireCoin MEMBER fireCoin)
    Q_PROPERTY(bool isAuthor MEMBER isAuthor)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(QString nickName MEMBER nickName)
    Q_PROPERTY(QString roleName MEMBER roleName)
    Q_PROPERTY(QString intro MEMBER intro)

public:
    qint64 accountId = 0;
    QString avatar;
    QString email;
    qint64 fireCoin = 0;
    bool isAuthor = false;
    QString userName;
    QString nickName;
    QString roleName;
    QString intro;

    // Field name -> key path of every field.
    static QVariantMap modelCustomPropertyMapper();
    // Null when `dictionary` is not a JSON object.
    static std::shared_ptr<Account> build(const QVariant &dictionary);
    QVariantMap json() const;

    bool operator==(const Account &other) const = default;
};
