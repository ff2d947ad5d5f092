#include "library/search/KeywordService.h"

#include "data/store/DBService.h"
#include "foundation/values/NSDateExtension.h"

namespace KeywordService {

namespace {

const QString kSelectAll = QStringLiteral("select * from Keyword order by searchTime desc");
const QString kSelectLike = QStringLiteral("select * from Keyword where name like ? escape '\\' order by searchTime desc");
const QString kDeleteAll = QStringLiteral("delete from Keyword");

// The text as a LIKE pattern that matches it literally anywhere in a name.
QString containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

} // namespace

QList<Keyword> listKeywordFromDB(DBService &db)
{
    return db.exeQueryForObjList<Keyword>(kSelectAll).value_or(QList<Keyword>());
}

QList<Keyword> listKeywordFromDBLike(DBService &db, const QString &text)
{
    return db.exeQueryForObjList<Keyword>(kSelectLike, {containsPattern(text)}).value_or(QList<Keyword>());
}

void deleteKeywordFromDB(DBService &db)
{
    db.exeUpdate(kDeleteAll);
}

void addKeywordToDBNamed(DBService &db, const QString &name)
{
    const QString keyword = name.trimmed();
    if (keyword.isEmpty())
        return;
    const QList<Keyword> history = listKeywordFromDB(db);
    const qint64 now = NSDateExtension::currMillis();
    for (Keyword stored : history) {
        if (stored.name.compare(keyword, Qt::CaseInsensitive) == 0) {
            stored.searchTime = now;
            db.update(stored);
            return;
        }
    }
    Keyword added;
    added.name = keyword;
    added.searchTime = now;
    if (history.size() < kMaximumKeywords) {
        db.create(added);
        return;
    }
    QList<Keyword> kept{added};
    for (int i = 0; i < kMaximumKeywords - 1; ++i) {
        Keyword old = history.at(i);
        old._id = 0;
        kept.append(old);
    }
    // One by one, so the keys run 1 to 6 from the new keyword (a batch starts a key later).
    db.inTransaction([&kept](DBService::Transaction &transaction) {
        if (!transaction.exeUpdate(kDeleteAll))
            return false;
        for (Keyword &entry : kept) {
            if (!transaction.create(entry))
                return false;
        }
        return true;
    });
}

QList<Keyword> listKeywordFromDB()
{
    return listKeywordFromDB(DBService::sharedInstance());
}

QList<Keyword> listKeywordFromDBLike(const QString &text)
{
    return listKeywordFromDBLike(DBService::sharedInstance(), text);
}

void deleteKeywordFromDB()
{
    deleteKeywordFromDB(DBService::sharedInstance());
}

void addKeywordToDBNamed(const QString &name)
{
    addKeywordToDBNamed(DBService::sharedInstance(), name);
}

} // namespace KeywordService
