#pragma once
// The shared record of one online novel: the shelf, the reading and download histories,
// the detail pages and the store-front cells keep novels as Novel, and the reader turns
// one into a Book. It is declared here, below the shelf, because the reader builds its
// Book from it and the novel data service answers it; the shelf adds its JSON mapping.

#include <QDateTime>
#include <QString>
#include <QVariantList>

class Novel {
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
    bool autoOrder = false;
    // When the user last opened or stored the novel (local).
    QDateTime readingTime;
};
