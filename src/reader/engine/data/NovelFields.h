#pragma once
// The facts of one online novel as the service sends them, shared by every record that
// keeps a novel: the shelf's and the pages' Novel, the reader's Book and the author's
// AuthorNovel. The service sends fav to allowDown but the last inside the novel's
// "expand" object.

#include <QDateTime>
#include <QString>
#include <QVariantList>

class NovelFields {
public:
    qint64 authorId = 0;
    QString authorName;
    qint64 charCount = 0;
    bool isFinish = false;
    // The novel's last update on the service.
    QDateTime lastUpdateTime;
    qint64 markCount = 0;
    QString novelCover;
    qint64 novelId = 0;
    QString novelName;
    QString point;
    qint64 typeId = 0;
    qint64 viewTimes = 0;
    qint64 fav = 0;
    qint64 ticket = 0;
    QString typeName;
    // In the service's form, element by element.
    QVariantList tags;
    QString intro;
    qint64 unlockHours = 0;
    bool allowDown = false;
};
