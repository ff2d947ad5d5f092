#include "reader/engine/data/Book.h"

#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "shell/LocaleService.h"

Book Book::bookWithNovel(const std::shared_ptr<Novel> &novel)
{
    Book book;
    if (!novel)
        return book;
    static_cast<NovelFields &>(book) = *novel;
    book._id = novel->novelId;
    book.local = 0;
    book.novel = novel;
    return book;
}

Book Book::bookWithLocalNovel(const std::shared_ptr<LocalNovel> &localNovel)
{
    Book book;
    if (!localNovel)
        return book;
    book._id = -localNovel->novelId;
    book.novelId = localNovel->novelId;
    book.novelName = localNovel->name;
    book.path = localNovel->path;
    book.createTime = localNovel->createTime;
    book.novelCover = localNovel->cover;
    book.bytes = localNovel->bytes;
    book.size = localNovel->size;
    book.localNovel = localNovel;
    book.local = 1;
    return book;
}

QString Book::name4Local() const
{
    return LocaleService::sharedInstance().localString(novelName);
}
