#pragma once
// Shared pieces of the comic reader's tests: comics whose chapter and picture lists are
// stored as the service would have sent them (newest chapter first), and pictures put
// on the device as a finished download leaves them.

#include "../ComicsTestSupport.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "comics/reader/store/ComicsService.h"

#include <QColor>
#include <QFile>
#include <QImage>

#include <memory>

namespace comicreadertest {

// Chapter i (from 0, in reading order) is "k<i+1>" with serial i + 1.
inline QString key(int index)
{
    return QStringLiteral("k%1").arg(index + 1);
}

inline QString pictureUrl(qint64 comicId, int chapter, int picture, int w = 720, int h = 1000)
{
    return QStringLiteral("https://pics.example/%1/%2/%3.png?w=%4&h=%5").arg(comicId).arg(key(chapter)).arg(picture).arg(w).arg(h);
}

inline std::shared_ptr<ComicsDetailModel> comic(qint64 comicId)
{
    auto model = std::make_shared<ComicsDetailModel>();
    model->comicId = comicId;
    model->comicName = QStringLiteral("测试漫画");
    return model;
}

inline std::shared_ptr<ComicsChaps> chapter(int index)
{
    auto c = std::make_shared<ComicsChaps>();
    c->pathName = key(index);
    c->chapterTitle = QStringLiteral("第%1话").arg(index + 1);
    c->serialId = index + 1;
    return c;
}

// `chapters` chapters, the service's order (newest first); picture lists of `pictures`
// pictures for the chapters `listed` says yes to.
template <class Listed>
void storeComic(qint64 comicId, int chapters, int pictures, Listed listed)
{
    QVariantList list;
    for (int i = chapters - 1; i >= 0; --i)
        list << chapter(i)->json();
    ComicsService::sharedInstance().saveComcis(comicId, list);
    for (int i = 0; i < chapters; ++i) {
        if (!listed(i))
            continue;
        QStringList urls;
        for (int p = 0; p < pictures; ++p)
            urls << pictureUrl(comicId, i, p);
        ComicsService::sharedInstance().saveChapComicsPic(comicId, key(i), urls);
    }
}

inline void storeComic(qint64 comicId, int chapters, int pictures)
{
    storeComic(comicId, chapters, pictures, [](int) { return true; });
}

// The picture's file, as the download leaves it.
inline void putPicture(qint64 comicId, int chapter, int picture, QSize size = {72, 100})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    const QString path = ComicChapterPicturesService::sharedInstance().filePath(pictureUrl(comicId, chapter, picture),
                                                                                comicId, key(chapter));
    image.save(path, "PNG");
}

} // namespace comicreadertest
