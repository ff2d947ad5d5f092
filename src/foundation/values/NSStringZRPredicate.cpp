/*
 * Counts single-character matches with regular expressions and answers the input checks from those
 * counts. The three character classes are matched one UTF-16 unit at a time, which lets the
 * whole-text checks compare the count with the text's size.
 */
#include "foundation/values/NSStringZRPredicate.h"

#include <QRegularExpression>

namespace NSStringZRPredicate {

namespace {
// The Chinese class holds the Latin small "h" as well; the input checks have always counted it.
const QString chinese = QStringLiteral("[\u3400-\u4DFFh\u4E00-\u9FFFh]");
const QString alphabet = QStringLiteral("[a-zA-Z]");
const QString digit = QStringLiteral("[0-9]");
} // namespace

qsizetype numberOfMatchPattern(const QString &text, const QString &pattern)
{
    // The pattern is compiled anew on each call, so a long loop over texts pays for it every time.
    const QRegularExpression expression(pattern);
    if (!expression.isValid())
        return 0;
    qsizetype count = 0;
    for (auto it = expression.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

bool verifyChineseAtLeastCount(const QString &text, qsizetype count)
{
    // A count of 0 or less is met by every text, the empty one included.
    return numberOfMatchPattern(text, chinese) >= count;
}

bool verifyChineseAtMostCount(const QString &text, qsizetype count)
{
    return numberOfMatchPattern(text, chinese) <= count;
}

bool verifyAlphabetAtLeastCount(const QString &text, qsizetype count)
{
    return numberOfMatchPattern(text, alphabet) >= count;
}

bool verifyAlphabetAtMostCount(const QString &text, qsizetype count)
{
    return numberOfMatchPattern(text, alphabet) <= count;
}

bool isChinese(const QString &text)
{
    // Equal numbers mean that no unit fell outside the class. A character stored as a surrogate
    // pair adds two units and no match, so it makes this false.
    return numberOfMatchPattern(text, chinese) == text.size();
}

bool isAlphabet(const QString &text)
{
    return numberOfMatchPattern(text, alphabet) == text.size();
}

bool isDigital(const QString &text)
{
    // Only ASCII digits count; full-width ones do not.
    return numberOfMatchPattern(text, digit) == text.size();
}

bool isContainDigital(const QString &text)
{
    return numberOfMatchPattern(text, digit) > 0;
}

} // namespace NSStringZRPredicate
