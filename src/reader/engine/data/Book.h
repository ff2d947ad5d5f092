#pragma once
// What the reader opens: an online novel or a local text book, built only by the two
// factories. `_id` keys the book's rows in the reader tables (`bookId`): the novel id
// for an online novel, the negative of the local id for a local text book, so the two
// kinds never share rows.

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <memory>

class LocalNovel;
class Novel;

class Book {
public:
    static Book bookWithNovel(const std::shared_ptr<Novel> &novel);
    static Book bookWithLocalNovel(const std::shared_ptr<LocalNovel> &localNovel);

    // The title as shown, in the interface's script.
    QString name4Local() const;
    bool isLocal() const { return local == 1; }

    qint64 _id = 0;
    qint64 authorId = 0;
    QString authorName;
    qint64 charCount = 0;
    bool isFinish = false;
    QDateTime lastUpdateTime;
    qint64 markCount = 0;
    QString novelCover;
    // The novel id, or the local book's (positive) id.
    qint64 novelId = 0;
    QString novelName;
    QString point;
    qint64 typeId = 0;
    qint64 viewTimes = 0;
    qint64 fav = 0;
    qint64 ticket = 0;
    QString typeName;
    QVariantList tags;
    QString intro;
    qint64 unlockHours = 0;
    bool allowDown = false;
    // 0 online novel, 1 local text book.
    qint64 local = 0;
    // Local text book: the file, its creation time, size in bytes and as shown.
    QString path;
    QDateTime createTime;
    qint64 bytes = 0;
    QString size;
    std::shared_ptr<Novel> novel;
    std::shared_ptr<LocalNovel> localNovel;
};
