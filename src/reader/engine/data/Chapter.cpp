#include "reader/engine/data/Chapter.h"

#include "shell/LocaleService.h"

QString Chapter::title4Local() const
{
    return LocaleService::sharedInstance().localString(title);
}

const DBRecordClass &Chapter::recordClass()
{
    static const DBRecordClass cls = DBRecordClass::of<Chapter>(QStringLiteral("Chapter"))
                                         .field("_id", &Chapter::_id)
                                         .field("bookId", &Chapter::bookId)
                                         .field("sno", &Chapter::sno)
                                         .field("title", &Chapter::title)
                                         .field("local", &Chapter::local)
                                         .field("pos", &Chapter::pos);
    return cls;
}
