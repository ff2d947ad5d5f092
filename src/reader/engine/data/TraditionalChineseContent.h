#pragma once
// Traditional-Chinese copies of stored chapter texts: converted once, in the background
// (at most two at a time), and kept in the key-value table "tc_article_content" under the
// text's id. Page sources convert a window around the page themselves until the copy is
// there.

#include <QString>

class ArticleContent;

namespace TraditionalChineseContent {

QString tableName();

// The stored copy; null when there is none, and then (once per object) a conversion of
// this text is queued.
QString tcContent(ArticleContent &content);

// Queues one conversion of the text; no check for a copy or a conversion already there.
void addConvertTCTask(const ArticleContent &content);

// Converts the text in pieces and stores the copy, replacing an older one. Nothing for a
// missing text; an empty text stores an empty copy.
void convertContent2TC(const ArticleContent &content);

// Waits for the queued conversions (tests).
void waitForConversions();

} // namespace TraditionalChineseContent
