#include "foundation/values/NSStringZRDetection.h"

#include <QRegularExpression>

namespace NSStringZRDetection {

namespace {

bool wholeTextMatches(const QString &text, const QString &pattern)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.isValid() && expression.match(text).hasMatch();
}

const QString &identityPattern()
{
    static const QString pattern = []() -> QString {
        const QString region = QStringLiteral("(1[1-5]|2[1-3]|3[1-7]|4[1-6]|5[0-4]|6[1-5]|82|[7-9]1)[0-9]{4}");
        const QString anyYear = QStringLiteral("(19|20)[0-9]{2}");
        const QString monthDay = QStringLiteral(
            "(((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01]))|((0[469]|11)(0[1-9]|[12][0-9]|30))|(02(0[1-9]|[1][0-9]|2[0-8])))");
        const QString leapYear = QStringLiteral("(19|20)(0[48]|[2468][048]|[13579][26])");
        const QString leapDay = QStringLiteral("0229");
        const QString leapCentury = QStringLiteral("20000229");
        const QString birth = u"((" + anyYear + monthDay + u")|(" + leapYear + leapDay + u")|(" + leapCentury + u"))";
        const QString tail = QStringLiteral("[0-9]{3}[0-9Xx]");
        return region + birth + tail;
    }();
    return pattern;
}

} // namespace

bool isValidateEmail(const QString &text)
{
    return wholeTextMatches(text, QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"));
}

bool isValidateMobile(const QString &text)
{
    return wholeTextMatches(text, QStringLiteral("^((13[0-9])|(15[^4,\\D])|(18[0,0-9]))\\d{8}$"));
}

bool isValidateIdentityCard(const QString &text)
{
    const QString number = text.trimmed();
    if (number.size() != 18 || !wholeTextMatches(number, identityPattern()))
        return false;
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (number.at(i).unicode() - u'0') * weights[i];
    static const char16_t checks[] = u"10X98765432";
    return number.at(17).toUpper() == QChar(checks[sum % 11]);
}

} // namespace NSStringZRDetection
