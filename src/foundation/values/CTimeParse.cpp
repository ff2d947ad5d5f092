#include "foundation/values/CTimeParse.h"

#include <clocale>
#include <ctime>
#include <locale.h>

namespace CTimeParse {

std::optional<qint64> secondsSince1970(const QByteArray &text, const char *format)
{
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (!cLocale)
        return std::nullopt;
    const locale_t previous = uselocale(cLocale);
    std::tm parsed{};
    parsed.tm_isdst = -1;
    const char *end = strptime(text.constData(), format, &parsed);
    uselocale(previous);
    freelocale(cLocale);
    if (!end)
        return std::nullopt;
    // mktime would ignore the parsed offset; read the fields as UTC and apply it.
    const long offset = parsed.tm_gmtoff;
    return qint64(timegm(&parsed)) - offset;
}

} // namespace CTimeParse
