#pragma once
// The text of one chapter (table "ArticleContent"); `_id` is its Article's. `content`
// holds the formatted text, or only the preview of a locked VIP chapter (`buy` 0).
// Local text books keep their text in their file and have no rows here.

#include "data/store/DBRecord.h"

class ArticleContent : public DBRecord {
public:
    qint64 bookId = 0;
    // The volume id.
    qint64 chapterId = 0;
    QString content;
    qint64 isVip = 0;
    qint64 needFireMoney = 0;
    qint64 charCount = 0;
    qint64 sno = 0;
    // 1 when the full text was delivered, 0 for the preview of a locked VIP chapter.
    qint64 buy = 0;
    // A traditional-Chinese conversion of this object's text has been queued; memory only.
    bool isConverting = false;

    static const DBRecordClass &recordClass();
};
