#include "reader/engine/data/Article.h"

#include "shell/LocaleService.h"

QString Article::title4Local() const
{
    return LocaleService::sharedInstance().localString(title);
}

const DBRecordClass &Article::recordClass()
{
    static const DBRecordClass cls = DBRecordClass::of<Article>(QStringLiteral("Article"))
                                         .field("_id", &Article::_id)
                                         .field("bookId", &Article::bookId)
                                         .field("chapterId", &Article::chapterId)
                                         .field("csno", &Article::csno)
                                         .field("sno", &Article::sno)
                                         .field("title", &Article::title)
                                         .field("isDownload", &Article::isDownload)
                                         .field("waitDownload", &Article::waitDownload)
                                         .field("local", &Article::local)
                                         .field("pos", &Article::pos)
                                         .field("isVip", &Article::isVip)
                                         .field("needFireMoney", &Article::needFireMoney)
                                         .field("charCount", &Article::charCount)
                                         .field("buy", &Article::buy);
    return cls;
}
