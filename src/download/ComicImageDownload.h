#pragma once
// One picture of one comic chapter to keep offline. Its file lies where the comic
// reader's picture cache keeps that picture (ComicChapterPicturesService), so a
// downloaded chapter reads without a network, and a picture the reader cached counts
// as downloaded. Its row id in the picture queue is "<comic>_<chapter key>_<last path
// component of the address>"; that id is a key, never a path.

#include <QString>
#include <QVariantMap>

class ComicImageDownload {
public:
    qint64 comicId = 0;
    QString pathName;
    QString imageUrl;

    ComicImageDownload() = default;
    ComicImageDownload(qint64 comicId, QString pathName, QString imageUrl);

    static ComicImageDownload build(const QVariantMap &object);
    QVariantMap json() const;

    QString rowId() const;
    // The picture's file (its folders are made when missing); null when no folder
    // under the picture cache can hold it.
    QString getFilePath() const;
    // ComicImageCacheTemp/<MD5 of the address>; nothing is made.
    QString getTempFilePath() const;
    bool isDownloaded() const;

    bool operator==(const ComicImageDownload &) const = default;
};
