#include "reader/engine/data/ArticleContent.h"

const DBRecordClass &ArticleContent::recordClass()
{
    static const DBRecordClass cls = DBRecordClass::of<ArticleContent>(QStringLiteral("ArticleContent"))
                                         .field("_id", &ArticleContent::_id)
                                         .field("bookId", &ArticleContent::bookId)
                                         .field("chapterId", &ArticleContent::chapterId)
                                         .field("content", &ArticleContent::content)
                                         .field("isVip", &ArticleContent::isVip)
                                         .field("needFireMoney", &ArticleContent::needFireMoney)
                                         .field("charCount", &ArticleContent::charCount)
                                         .field("sno", &ArticleContent::sno)
                                         .field("buy", &ArticleContent::buy);
    return cls;
}
