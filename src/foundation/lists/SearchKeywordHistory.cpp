/*
 * Keeps a list of search words under one key of the user defaults, which are held by reference and
 * must outlive the object. Nothing is cached: a save reads the stored list, builds a new one and
 * writes it back.
 */
#include "foundation/lists/SearchKeywordHistory.h"

#include "platform/UserDefaults.h"

#include <QDateTime>

namespace {

// White space without the line breaks.
bool isBlank(QChar c)
{
    // QChar::isSpace also accepts line breaks, so they are excluded one by one. A trailing newline
    // therefore stops the trim at that end.
    return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QChar(0x2028) && c != QChar(0x2029)
           && c != QChar(0x0085) && c != QChar(0x000B) && c != QChar(0x000C);
}

QString trimBlanks(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    // Stopping at start makes an all-blank text come out empty.
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

SearchKeywordHistory::SearchKeywordHistory(platform::UserDefaults &defaults, const QString &key)
    : m_defaults(defaults), m_key(key)
{
}

QVariantList SearchKeywordHistory::entries() const
{
    return m_defaults.value(m_key).toList();
}

void SearchKeywordHistory::setEntries(const QVariantList &entries)
{
    m_defaults.setValue(m_key, entries);
    m_defaults.synchronize();
}

void SearchKeywordHistory::save(const QString &keyword, bool trim)
{
    const QString word = trim ? trimBlanks(keyword) : keyword;
    if (word.isEmpty())
        return;
    // The date is kept as ISO 8601 text, which reads back the same after a restart.
    QVariantList list{QVariantMap{{QStringLiteral("keyword"), word},
                                  {QStringLiteral("date"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}}};
    for (const QVariant &entry : entries()) {
        // The match is exact, so "Abc" and "abc" are two entries. Dropping the old entry before
        // the cut matters: repeating one of 10 words gives 1 + 9 and loses nothing, while a new
        // word makes 11 and the last one goes.
        if (entry.toMap().value(QStringLiteral("keyword")).toString() != word)
            list << entry;
    }
    if (list.size() > maximumEntries)
        list.resize(maximumEntries);
    setEntries(list);
}
