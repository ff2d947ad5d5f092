#pragma once
// The search history shared by the phone and tablet search pages: at most six
// keywords in the object database, newest first. Letter case does not tell two
// keywords apart; the name first stored is kept.
//
// A typed text is matched literally: "%" and "_" find themselves, not any text. When a
// seventh keyword arrives the history is rewritten (the new one and the five newest) in
// one transaction, so a failure leaves the old history whole.

#include "library/search/Keyword.h"

#include <QList>

class DBService;

namespace KeywordService {

QList<Keyword> listKeywordFromDB();
// Stored keywords whose name contains `text` (A to Z without regard to case), newest first.
QList<Keyword> listKeywordFromDBLike(const QString &text);
void deleteKeywordFromDB();
// Records one search of `name`, trimmed; a blank name records nothing.
void addKeywordToDBNamed(const QString &name);

// The same over a given database (tests).
QList<Keyword> listKeywordFromDB(DBService &db);
QList<Keyword> listKeywordFromDBLike(DBService &db, const QString &text);
void deleteKeywordFromDB(DBService &db);
void addKeywordToDBNamed(DBService &db, const QString &name);

inline constexpr int kMaximumKeywords = 6;

} // namespace KeywordService
