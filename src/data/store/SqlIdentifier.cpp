#include "data/store/SqlIdentifier.h"

namespace SqlIdentifier {

bool isValid(const QString &name)
{
    if (name.isEmpty() || name.size() > 128)
        return false;
    if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

QString quoted(const QString &name)
{
    Q_ASSERT(isValid(name));
    return u'"' + name + u'"';
}

} // namespace SqlIdentifier
