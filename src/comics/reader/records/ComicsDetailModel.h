#pragma once
// One comic, as the service's list, detail and pocket answers give it and as the comic
// tables keep it. `build` reads the service's object (or a stored one); `json` writes
// the same shape back: the first eleven fields at the top, the expand fields in a nested
// "expand" object present only when one of them is set, missing fields left out.
// "lastUpdateTime" follows the service time rule of ComicRecordForm.

#include "comics/reader/records/ComicRecordForm.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class ComicsDetailModel : public ComicRecordForm<ComicsDetailModel> {
public:
    qint64 comicId = 0;
    QString comicName;
    QString folderName;
    qint64 typeId = 0;
    qint64 viewTimes = 0;
    qint64 point = 0; // 0 to 10
    bool isFinished = false;
    QString comicCover;
    QString latestChapterTitle;
    QDateTime lastUpdateTime;
    qint64 authorId = 0;
    // Under "expand": present only when the request named them.
    QString intro;
    QString authorName;
    QString typeName;
    qint64 markCount = 0;
    qint64 fav = 0;
    QString authorIntro;
    std::optional<QVariantList> tags;
    QString originalAuthor;
};
