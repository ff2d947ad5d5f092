#pragma once
// One picture page of the left-right mode: which picture of which chapter it shows, the
// chapter's stored picture list (none while it is not stored) and the texts of its
// footer. Made by ComicsContentViewModel and owned by the page that shows it.

#include <QString>
#include <QStringList>

#include <optional>

class ComicSingleChapterVieModel {
public:
    qint64 comicId = 0;
    QString pathName;
    qint64 serialId = 0;
    QString comicName;
    QString title;
    QString percent = QStringLiteral("0 / 0");
    std::optional<QStringList> chapterPictures;
    qint64 curentIndex = 0;

    qint64 pictureCount() const { return chapterPictures ? chapterPictures->size() : 0; }
    bool hasPicture(qint64 index) const { return index >= 0 && index < pictureCount(); }
    // The address of the picture shown; null when the list has none there.
    QString pictureUrl() const { return hasPicture(curentIndex) ? chapterPictures->at(curentIndex) : QString(); }
};
