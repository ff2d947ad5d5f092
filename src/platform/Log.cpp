/*
 * Turns a message and its call site into one tagged line for Qt's message log. The public
 * functions differ only in level; both pass through one writer, which shortens the compiler's
 * signature before joining the parts.
 */
#include "platform/Log.h"

#include <QMessageLogger>

namespace Log {

namespace {

enum class Level { Info, Error };

void write(Level level, const QString &text, const Where &where)
{
    const QMessageLogger logger(where.file_name(), int(where.line()), where.function_name());
    const QString line = functionName(where.function_name())
                         + (level == Level::Info ? QStringLiteral(" [INFO] ") : QStringLiteral(" [ERROR] ")) + text;
    // The line goes in as an argument to "%s", so percent signs in it are not read as format
    // codes.
    if (level == Level::Info)
        logger.info("%s", qUtf8Printable(line));
    else
        logger.critical("%s", qUtf8Printable(line));
}

} // namespace

void info(const QString &text, const Where &where)
{
    write(Level::Info, text, where);
}

void error(const QString &text, const Where &where)
{
    write(Level::Error, text, where);
}

QString functionName(const char *signature)
{
    const QString s = QString::fromUtf8(signature);
    // The name ends at the first "(" outside template brackets, unless it belongs to
    // the name itself ("operator()").
    int angle = 0;
    qsizetype end = s.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'<') {
            ++angle;
        } else if (c == u'>') {
            if (angle > 0)
                --angle;
        } else if (angle == 0 && c == u' ') {
            // In "void ns::Class::method(int) const" the space at 4 moves the start to 5 and the
            // "(" at 22 ends the name.
            start = i + 1;
        } else if (angle == 0 && c == u'(') {
            if (s.mid(i - 8, 10) == QLatin1String("operator()")) {
                // With the loop's own increment this skips both parentheses, so the parameter
                // list's "(" ends the name.
                ++i;
                continue;
            }
            end = i;
            break;
        }
    }
    const QString name = s.mid(start, end - start);
    return name.isEmpty() ? s : name;
}

} // namespace Log
