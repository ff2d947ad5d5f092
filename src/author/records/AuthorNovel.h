#pragma once
// An author's view of one of the own novels, from the answer of GET "/novels/<id>":
// what the author edits (introduction, finish and download flags) and the sign status
// the chapter editor reads. A missing key leaves 0, false or a null text.

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class AuthorNovel {
public:
    qint64 authorId = 0;
    QString authorName;
    qint64 charCount = 0;
    bool isFinish = false;
    QDateTime lastUpdateTime;
    qint64 markCount = 0;
    QString novelCover;
    qint64 novelId = 0;
    QString novelName;
    QString point;
    qint64 typeId = 0;
    qint64 viewTimes = 0;
    QString signStatus;
    qint64 fav = 0;           // expand.fav
    qint64 ticket = 0;        // expand.ticket
    QString typeName;         // expand.typeName
    QVariantList tags;        // expand.tags, as sent
    QString intro;            // expand.intro
    qint64 unlockHours = 0;   // expand.unlockHours
    bool allowDown = false;

    // The service writes its times without a zone in UTC+08:00: a time text of exactly
    // 19 characters is read in that zone; any other text is read as ISO 8601 as it is.
    static std::shared_ptr<AuthorNovel> build(const QVariantMap &dictionary);
    // Back under the same key paths ("expand" holding the expand fields).
    QVariantMap json() const;
};
