#pragma once
// The last reading position of one novel as the service keeps it for the signed-in
// user: the chapter last viewed and when.

#include <QDateTime>

class NovelViews {
public:
    qint64 accountId = 0;
    qint64 novelId = 0;
    // Id of the chapter (Article) last viewed.
    qint64 chapterId = 0;
    QDateTime lastViewTime;
};
