#pragma once
// Counting pattern matches in user input: Chinese characters, Latin letters, digits.
// Lengths are UTF-16 units, so an empty text is Chinese, alphabetic and digital at once.

#include <QString>

namespace NSStringZRPredicate {

// Non-overlapping matches over the whole text; 0 for a pattern that does not compile.
qsizetype numberOfMatchPattern(const QString &text, const QString &pattern);

bool verifyChineseAtLeastCount(const QString &text, qsizetype count);
bool verifyChineseAtMostCount(const QString &text, qsizetype count);
bool verifyAlphabetAtLeastCount(const QString &text, qsizetype count);
bool verifyAlphabetAtMostCount(const QString &text, qsizetype count);

bool isChinese(const QString &text);
bool isAlphabet(const QString &text);
bool isDigital(const QString &text);
bool isContainDigital(const QString &text);

} // namespace NSStringZRPredicate
