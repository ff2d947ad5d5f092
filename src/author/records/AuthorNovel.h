#pragma once
// An author's view of one of the own novels, from the answer of GET "/novels/<id>":
// what the author edits (introduction, finish and download flags) and the sign status
// the chapter editor reads. A missing key leaves 0, false or a null text.

#include "reader/engine/data/NovelFields.h"

#include <QVariantMap>

#include <memory>

class AuthorNovel : public NovelFields {
public:
    QString signStatus;

    // The service writes its times without a zone in UTC+08:00: a time text of exactly
    // 19 characters is read in that zone; any other text is read as ISO 8601 as it is.
    static std::shared_ptr<AuthorNovel> build(const QVariantMap &dictionary);
    // Back under the same key paths ("expand" holding the expand fields).
    QVariantMap json() const;
};
