#pragma once
// One entry of the search history (table `Keyword`). Suggestions of the service are
// wrapped in a Keyword too, with only the name set, so that both list together.

#include "data/store/DBRecord.h"

#include <QString>

struct Keyword : DBRecord {
    QString name;
    qint64 searchTime = 0; // milliseconds since 1970, whole seconds

    static const DBRecordClass &recordClass()
    {
        static const DBRecordClass cls = DBRecordClass::of<Keyword>("Keyword")
                                             .field("_id", &Keyword::_id)
                                             .field("name", &Keyword::name)
                                             .field("searchTime", &Keyword::searchTime);
        return cls;
    }
};
