#pragma once
// One imported plain-text book in the documents folder, as the registry of local text
// books keeps it. Its reader book id is the negative of `novelId`.

#include <QDateTime>
#include <QString>

class LocalNovel {
public:
    // Local id, unique among local books (positive).
    qint64 novelId = 0;
    // The file's own name, extension included.
    QString name;
    // Absolute path of the file: the book's identity.
    QString path;
    QDateTime createTime;
    QString cover;
    qint64 bytes = 0;
    // `bytes` as shown to the user.
    QString size;
    qint64 pos = 0;
    QDateTime updateTime;
};
