#include "reader/engine/data/Bookmark.h"

#include "shell/LocaleService.h"

QString Bookmark::summary4Local() const
{
    return LocaleService::sharedInstance().localString(summary);
}

const DBRecordClass &Bookmark::recordClass()
{
    static const DBRecordClass cls = DBRecordClass::of<Bookmark>(QStringLiteral("Bookmark"))
                                         .field("_id", &Bookmark::_id)
                                         .field("bookId", &Bookmark::bookId)
                                         .field("chapterId", &Bookmark::chapterId)
                                         .field("articleId", &Bookmark::articleId)
                                         .field("pos", &Bookmark::pos)
                                         .field("summary", &Bookmark::summary)
                                         .field("percent", &Bookmark::percent)
                                         .field("createTime", &Bookmark::createTime);
    return cls;
}
