/*
 * Finds what the application's sources ask of its resources by searching their text with regular
 * expressions. The tree is read once, each file has its comments blanked at equal length, and the
 * result is kept for later searches. The functions that take a file name and code work on any
 * text, which lets them be tested without the tree; the others run them, or a caller's pattern,
 * over the kept files. Because blanking preserves offsets and line breaks, a match position
 * converts straight into a line number of the real file.
 */
#include "SourceScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace sourcescan {

namespace {

struct SourceFile {
    QString path; // relative to the checkout
    QString code; // comments blanked
};

// The list is built on the first call and lives until the process ends, so the returned reference
// stays valid and later changes on disk are not seen.
const QList<SourceFile> &sourceFiles()
{
    static const QList<SourceFile> files = [] {
        QList<SourceFile> list;
        const QDir root(checkoutDir());
        QDirIterator it(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A file that cannot be opened is left out of the list without stopping the scan.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            list.append({root.relativeFilePath(file.fileName()), withoutComments(QString::fromUtf8(file.readAll()))});
        }
        // QDirIterator promises no order, so sorting by path keeps the results the same from one
        // machine to the next.
        std::sort(list.begin(), list.end(), [](const SourceFile &a, const SourceFile &b) { return a.path < b.path; });
        return list;
    }();
    return files;
}

int lineAt(const QString &code, qsizetype offset)
{
    return int(QStringView(code).left(offset).count(u'\n')) + 1;
}

// Skips a quoted literal starting at `i` (on its opening quote); the index after it.
qsizetype skipQuoted(const QString &code, qsizetype i)
{
    const QChar quote = code.at(i);
    for (++i; i < code.size(); ++i) {
        // Steps over the escaped character as well, so \" does not end the literal. A line break
        // does end it, which limits an unclosed quote to its own line.
        if (code.at(i) == u'\\')
            ++i;
        else if (code.at(i) == quote || code.at(i) == u'\n')
            return i + 1;
    }
    return i;
}

// Skips a raw string R"delim( ... )delim" whose quote is at `i`; the index after it.
qsizetype skipRaw(const QString &code, qsizetype i)
{
    const qsizetype open = code.indexOf(u'(', i);
    if (open < 0)
        return code.size();
    // The closing mark repeats the delimiter found between the quote and the parenthesis:
    // R"x(...)x" ends at )x" and not at an earlier quote. An empty delimiter gives )". Without a
    // closing mark the rest of the text counts as literal.
    const QString close = u')' + code.mid(i + 1, open - i - 1) + u'"';
    const qsizetype end = code.indexOf(close, open);
    return end < 0 ? code.size() : end + close.size();
}

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// True when the word just before the quote at `i` opens a raw string literal.
bool isRawPrefix(const QString &code, qsizetype i)
{
    // Walks back over the whole word so that it is compared in full: a macro name that merely ends
    // in R, such as FOOR, is not taken for a raw prefix.
    qsizetype start = i;
    while (start > 0 && isIdentifierChar(code.at(start - 1)))
        --start;
    static const QStringList prefixes = {QStringLiteral("R"), QStringLiteral("uR"), QStringLiteral("UR"),
                                         QStringLiteral("LR"), QStringLiteral("u8R")};
    return prefixes.contains(code.mid(start, i - start));
}

} // namespace

QString checkoutDir()
{
    return QStringLiteral(LINTROVE_CHECKOUT_DIR);
}

QString withoutComments(const QString &code)
{
    QString out = code;
    qsizetype i = 0;
    while (i < out.size()) {
        const QChar c = out.at(i);
        // The raw check has to come before the plain one, since both start at a quote. Read as a
        // plain literal, a raw string would end at its first inner quote and the rest would be
        // scanned as code.
        if (c == u'"' && isRawPrefix(out, i)) {
            i = skipRaw(out, i);
        } else if (c == u'"') {
            i = skipQuoted(out, i);
        } else if (c == u'\'' && !(i > 0 && out.at(i - 1).isLetterOrNumber())) {
            // A character literal; an apostrophe after a digit separates digits instead.
            i = skipQuoted(out, i);
        } else if (c == u'/' && i + 1 < out.size() && out.at(i + 1) == u'/') {
            for (; i < out.size() && out.at(i) != u'\n'; ++i)
                out[i] = u' ';
        } else if (c == u'/' && i + 1 < out.size() && out.at(i + 1) == u'*') {
            const qsizetype end = out.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? out.size() : end + 2;
            for (; i < stop; ++i) {
                if (out.at(i) != u'\n')
                    out[i] = u' ';
            }
        } else {
            ++i;
        }
    }
    return out;
}

QList<Asked> iconFontCodesIn(const QString &file, const QString &code)
{
    // Group 1 holds the digits of an escape, group 2 those of a number. The look-around conditions
    // demand exactly four digits standing alone: 0xE0001 has a fifth and x0xE900 is part of a
    // name, so neither matches.
    static const QRegularExpression written(
        QStringLiteral(R"(\\u([0-9A-Fa-f]{4})|(?<![0-9A-Za-z_])0[xX]([0-9A-Fa-f]{4})(?![0-9A-Za-z_]))"));
    QList<Asked> found;
    for (auto it = written.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Exactly one of the two groups is filled in any match, so an empty first group means that
        // the number form was found.
        const QString digits = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        const uint value = digits.toUInt(nullptr, 16);
        if (value < 0xE000 || value > 0xF8FF)
            continue;
        found.append({QStringLiteral("U+") + QString::number(value, 16).toUpper(), file, lineAt(code, match.capturedStart())});
    }
    return found;
}

QList<Asked> iconFontCodes()
{
    QList<Asked> found;
    for (const SourceFile &file : sourceFiles())
        found += iconFontCodesIn(file.path, file.code);
    return found;
}

QList<Asked> pictureNamesIn(const QString &file, const QString &code)
{
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    // The whole literal must be a file name. "tabbar_%1_gray.png" passes, with % allowed only
    // before a digit from 1 to 9; a path fails on its slash, and ".png" fails because at least one
    // character must come before the dot or the first %.
    static const QRegularExpression picture(
        QStringLiteral(R"re(^[A-Za-z0-9_\-]+(?:%[1-9][A-Za-z0-9_\-]*)*\.(?:png|jpg|jpeg|gif)$)re"));
    // This character set has no dot, so a name with an extension given to the loader is found by
    // the first search alone and is not listed twice.
    static const QRegularExpression bare(QStringLiteral(R"re(imageNamed\(\s*QStringLiteral\("([A-Za-z0-9_\-]+)"\))re"));
    QList<Asked> found;
    for (auto it = literal.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (picture.match(match.captured(1)).hasMatch())
            found.append({match.captured(1), file, lineAt(code, match.capturedStart())});
    }
    // A second pass over the same code, so bare names follow all the full file names in the result
    // instead of being merged by line.
    for (auto it = bare.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        found.append({match.captured(1), file, lineAt(code, match.capturedStart())});
    }
    return found;
}

QList<Asked> matches(const QRegularExpression &pattern)
{
    QList<Asked> found;
    for (const SourceFile &file : sourceFiles())
        for (auto it = pattern.globalMatch(file.code); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            found.append({match.captured(0), file.path, lineAt(file.code, match.capturedStart())});
        }
    return found;
}

QList<Asked> pictureNames()
{
    QList<Asked> found;
    for (const SourceFile &file : sourceFiles()) {
        // The photo album names the files it writes, not pictures it loads.
        if (!file.path.startsWith(QStringLiteral("src/data/")) && file.path != QStringLiteral("src/platform/PhotoAlbum.cpp"))
            found += pictureNamesIn(file.path, file.code);
    }
    return found;
}

} // namespace sourcescan
