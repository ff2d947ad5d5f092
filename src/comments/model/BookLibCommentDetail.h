#pragma once
// One comment, review or reply of a novel, comic or album, typed over the dictionary the
// service sent (QSInterfaceBase). Lists keep the dictionaries; this record is the typed
// view of one of them.
//
// A missing key and the JSON null read alike: -1 for the integers, 0 for the score, a
// null text for the texts. Setters never remove a key: "no value" is the JSON null.
// Integers read from numbers and numeric texts (other text reads 0); values beyond
// 32 bits saturate.

#include "data/api/QSInterfaceBase.h"

#include <QDateTime>
#include <QString>

class BookLibCommentDetail : public QSInterfaceBase {
public:
    BookLibCommentDetail() = default;
    explicit BookLibCommentDetail(const QVariant &data) : QSInterfaceBase(data) {}

    qint32 commentId() const;
    void setCommentId(qint32 value);
    qint32 replyNum() const;
    void setReplyNum(qint32 value);
    qint32 favCount() const;
    void setFavCount(qint32 value);
    qint32 novelId() const;
    void setNovelId(qint32 value);
    qint32 extType() const;
    void setExtType(qint32 value);
    qint32 vipLevel() const;
    void setVipLevel(qint32 value);

    QString content() const;
    void setContent(const QString &value);
    QString displayName() const;
    void setDisplayName(const QString &value);
    QString createTime() const;
    void setCreateTime(const QString &value);
    QString title() const;
    void setTitle(const QString &value);
    QString avatar() const;
    void setAvatar(const QString &value);
    QString roleName() const;
    void setRoleName(const QString &value);

    float point() const;
    // A score not above 0 (or not a number) is stored as the JSON null.
    void setPoint(float value);

    // `createTime` as a moment: the service's zone-less "yyyy-MM-ddTHH:mm:ss" is in
    // UTC+08:00, a text with its own offset keeps it, and the device's own
    // "yyyy-MM-dd HH:mm:ss" (a comment just posted) is local time. Invalid otherwise.
    static QDateTime createDate(const QString &createTime);
    // The current time as a comment made on the device carries it.
    static QString deviceTimeText(const QDateTime &now);
};
