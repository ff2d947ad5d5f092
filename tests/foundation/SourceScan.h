#pragma once
// Reads the application's own sources (src/ of the checkout the tests were built from)
// for what they ask of the resources: icon-font code points and picture names. The
// lists come from the code as it stands, so a new screen is checked without anyone
// remembering to add it to a test.

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace sourcescan {

// One thing a source file asks for, and where: `file` relative to the checkout.
struct Asked {
    QString what;
    QString file;
    int line = 0;

    QString where() const { return file + u':' + QString::number(line); }
};

// The checkout the test binary was built from.
QString checkoutDir();

// `code` with its comments blanked to spaces (line breaks kept, so offsets and line
// numbers stay), string and character literals, raw ones included, left as they are.
QString withoutComments(const QString &code);

// The private-use code points (U+E000 to U+F8FF) written in src/ as "\uXXXX" escapes
// or as four-digit hexadecimal numbers: the icon font's glyphs.
QList<Asked> iconFontCodes();
// The same read of one file's comment-free code.
QList<Asked> iconFontCodesIn(const QString &file, const QString &code);

// The picture names src/ holds as string literals ("name.png", "name.jpg", patterns
// with %1 and the like) and the names without extension given straight to
// platform::imageNamed. The data layer is left out: it cannot reach the image loader,
// and its file names are those of uploads.
QList<Asked> pictureNames();
// Every match of `pattern` in the comment-free code of src/ (what: the whole match).
QList<Asked> matches(const QRegularExpression &pattern);
QList<Asked> pictureNamesIn(const QString &file, const QString &code);

} // namespace sourcescan
