#pragma once
// What the reader opens: an online novel or a local text book, built only by the two
// factories. `_id` keys the book's rows in the reader tables (`bookId`): the novel id
// for an online novel, the negative of the local id for a local text book, so the two
// kinds never share rows.

#include "reader/engine/data/NovelFields.h"

#include <QDateTime>
#include <QString>

#include <memory>

class LocalNovel;
class Novel;

// The novel's facts; novelId is the novel id, or the local book's (positive) id.
class Book : public NovelFields {
public:
    static Book bookWithNovel(const std::shared_ptr<Novel> &novel);
    static Book bookWithLocalNovel(const std::shared_ptr<LocalNovel> &localNovel);

    // The title as shown, in the interface's script.
    QString name4Local() const;
    bool isLocal() const { return local == 1; }

    qint64 _id = 0;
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
