#pragma once
// The author's novels grouped by review outcome, as a result record keeps them: the
// passed, the ones under review and the rejected, each the stored value as it came.

#include "data/api/QSInterfaceBase.h"

class BookLibMyNovel : public BookLibInterfaceResult {
public:
    using BookLibInterfaceResult::BookLibInterfaceResult;

    // The value under the key of the same name; null when the record does not hold it.
    QVariant passedNovels() const;
    QVariant auditNovels() const;
    QVariant rejectNovels() const;

private:
    QVariant held(const QString &key) const;
};
